// The core's conversation with the user, in the windows: message boxes, the folder chooser and
// the main window's load display ("Validando Arquivo...", the gauge and the record count).
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <functional>

#include "base/Interacao.h"

class QLabel;
class QProgressBar;
class QTabWidget;
class QWidget;

namespace quenvara {

// The main window's controls that show a load.
struct ControlesCarga {
    QWidget* janela = nullptr;      // owner of the boxes when no modal window is open
    QTabWidget* paginas = nullptr;  // PageControl1: its "Abrir" page comes to the front
    QLabel* rotulo = nullptr;       // Label8
    QProgressBar* barra = nullptr;  // Gauge1
    QLabel* contagem = nullptr;     // Label5, the record count
    // Shows what is loaded so far, grids and error total together, before a box comes up in
    // the middle of a load.
    std::function<void()> mostraParcial = {};
};

class InteracaoDesktop : public Interacao {
  public:
    InteracaoDesktop() = default;
    explicit InteracaoDesktop(ControlesCarga controles) : controles_(controles) {}

    // The main window's controls, once it exists; until then a load shows nothing.
    void DefineControles(ControlesCarga controles) { controles_ = controles; }

    // Whether a load brings the "Abrir" page to the front (it does unless told otherwise).
    void DefineTrazAbrir(bool traz) { trazAbrir_ = traz; }

    void Mensagem(std::string_view texto) override;
    bool Pergunta(std::string_view legenda, std::string_view texto) override;
    void InicioCarga(std::string_view rotulo) override;
    void ProgressoCarga(int percentual, std::int64_t qtdRegistros) override;
    void FimCarga() override;
    std::optional<std::filesystem::path> EscolhePasta(std::string_view instrucao) override;

    // Least time between two repaints of the window while a file loads.
    static constexpr int kIntervaloRepinturaMs = 80;

  private:
    QWidget* Pai() const;
    // The gauge at `percentual` and the count at `qtdRegistros`, painted with the window.
    void DefineEstado(int percentual, std::int64_t qtdRegistros);
    // Paints what changed; the user's input waits until the load is over.
    void Repinta();

    // Before a box in the middle of a load: what is loaded so far, shown.
    void MostraParcial() const;

    ControlesCarga controles_;
    QElapsedTimer relogio_;
    bool carregando_ = false;
    bool trazAbrir_ = true;
};

}  // namespace quenvara
