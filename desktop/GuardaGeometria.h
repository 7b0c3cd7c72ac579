// A window's place kept across runs: its size, position and whether it was maximized are written
// to the settings when it is hidden (closing hides it too), and given back when it is next created,
// brought onto the screens as they are then (a screen unplugged, a smaller resolution).
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

namespace quenvara {

// `lugar` moved, and shrunk where it is larger, to stand wholly on the screen area it overlaps
// most, or on the first of `telas` when it overlaps none. Unchanged when there is no screen.
QRect TrazParaTela(const QRect& lugar, const QList<QRect>& telas);

class GuardaGeometria : public QObject {
  public:
    // Gives `janela` the place kept under `nome`, when one is kept; otherwise the window keeps
    // the place it has. From then on the place is kept whenever the window hides.
    GuardaGeometria(QWidget* janela, const QString& nome);

    // Whether a kept place was given back.
    bool Restaurou() const { return restaurou_; }

    // Writes the window's present place.
    void Grava() const;

    // The settings key of a window's place, and of its maximized state.
    static QString ChaveLugar(const QString& nome);
    static QString ChaveMaximizada(const QString& nome);

  protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

  private:
    QWidget* janela_;
    QString nome_;
    bool restaurou_ = false;
};

}  // namespace quenvara
