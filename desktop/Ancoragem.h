// Controls placed by position that follow their window as it grows: each edge of a control moves
// by a share of how much wider and taller the window is than its designed size (0: the edge
// stays; 1: it moves as far as the window's edge; 0.5: half as far). The designed layout is kept
// exactly at the designed size, and the extra room goes where the shares send it.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <vector>

namespace quenvara {

// Shares of the window's growth by which each edge of a control moves.
struct Bordas {
    double esquerda = 0;
    double topo = 0;
    double direita = 0;
    double base = 0;
};

// Common shares: stretched with the window, moved with its bottom edge, and so on.
inline constexpr Bordas kEsticaTudo{0, 0, 1, 1};
inline constexpr Bordas kEsticaLargura{0, 0, 1, 0};
inline constexpr Bordas kAcompanhaBase{0, 1, 0, 1};

// Where a control stands when its window is `crescimento` larger than designed.
QRect LugarAncorado(const QRect& projetado, const Bordas& bordas, const QSize& crescimento);

class Ancoragem : public QObject {
  public:
    // `janela` at its designed size, with its controls where they are designed to stand.
    explicit Ancoragem(QWidget* janela);

    // Keeps `controle` where the shares send it from where it stands now. A control whose edges
    // move together keeps its own size (a label fitted to its text).
    void Ancora(QWidget* controle, Bordas bordas);

    // Places every control for the window's present size.
    void Aplica();

    // Runs `depois` each time the controls have been placed (texts fitted to the new room).
    void DepoisDeAplicar(std::function<void()> depois) { depois_ = std::move(depois); }

  protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

  private:
    struct Controle {
        QWidget* controle;
        QRect projetado;
        Bordas bordas;
    };
    QWidget* janela_;
    QSize projetada_;
    std::vector<Controle> controles_;
    std::function<void()> depois_;
};

}  // namespace quenvara
