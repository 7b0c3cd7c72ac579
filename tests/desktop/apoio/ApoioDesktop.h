// Helpers of the desktop tests: answering message boxes and file dialogs in the user's place,
// acting inside a window while it is shown modally, sending the pointer over a control, and
// filling the shared tables directly.
#pragma once

#include <QKeySequence>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/TabelaRegistros.h"
#include "desktop/CaixaMensagem.h"
#include "desktop/Dialogos.h"
#include "session/Sessao.h"

class QAbstractButton;
class QTabWidget;
class QTableView;
class QListWidget;
class QWidget;

// QString in test failure messages, as readable text.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}

namespace quenvara::teste {

// Answers every message box while alive and keeps what each showed. Questions take the next
// scripted answer (Yes when the script has run out); other boxes are closed with OK.
class RespostasCaixas {
  public:
    RespostasCaixas();
    ~RespostasCaixas();
    RespostasCaixas(const RespostasCaixas&) = delete;
    RespostasCaixas& operator=(const RespostasCaixas&) = delete;

    std::deque<QMessageBox::StandardButton> respostas;
    std::vector<CaixaMostrada> caixas;

    // Texts of the boxes shown, as the user read them.
    std::vector<QString> Textos() const;
};

// Answers the file dialogs while alive: the next scripted answer (an empty one, or none left,
// cancels).
class RespostasDialogos {
  public:
    RespostasDialogos();
    ~RespostasDialogos();
    RespostasDialogos(const RespostasDialogos&) = delete;
    RespostasDialogos& operator=(const RespostasDialogos&) = delete;

    std::deque<QString> respostas;
    std::vector<DialogoMostrado> dialogos;
};

// Runs `acao` once, as soon as `janela` is visible (a window shown modally by the code under
// test); Executou() tells whether it ran.
class AoAbrir {
  public:
    AoAbrir(QWidget* janela, std::function<void()> acao);
    ~AoAbrir();
    AoAbrir(const AoAbrir&) = delete;
    AoAbrir& operator=(const AoAbrir&) = delete;

    bool Executou() const { return executou_; }

  private:
    QTimer relogio_;
    bool executou_ = false;
};

// A pointer movement without a pressed button over `controle`, at `ponto` in its coordinates.
void MovePonteiro(QWidget* controle, QPoint ponto);

// A left-button double-click at `ponto` of `controle`.
void DuploClique(QWidget* controle, QPoint ponto);

// A click and a key press as the user makes them: through QtTest where this Qt has it (the event
// comes in as the window system's), otherwise sent straight to the control as press and release
// (the Qt built for Windows has no QtTest). `ponto` defaults to the control's centre.
void CliqueMouse(QWidget* controle, Qt::KeyboardModifiers modificadores = Qt::NoModifier,
                 std::optional<QPoint> ponto = std::nullopt);
void TeclaEm(QWidget* controle, Qt::Key tecla,
             Qt::KeyboardModifiers modificadores = Qt::NoModifier);
// Whether a key sequence can be typed into a window so that its shortcuts see it (QtTest only).
bool TemAtalhosDeTeclado();
void AtalhoNaJanela(QWidget* janela, const QKeySequence& sequencia);
// Runs the event loop until `condicao` holds or `milissegundos` pass; whether it held.
bool EsperaAte(const std::function<bool()>& condicao, int milissegundos = 5000);
// Waits for `janela` to become the active window; whether it did.
bool EsperaJanelaAtiva(QWidget* janela);

// A left-button click in the middle of `controle`, as the user makes it: pressed and released
// over it. A control the user cannot see is a test failure (and is not clicked); a disabled one
// takes no notice, as on the screen.
void Clica(QWidget* controle);

// A click on the tab of `pagina` in `paginas`, which brings the page forward.
void ClicaAba(QTabWidget* paginas, QWidget* pagina);

// A click on row `linha` of `grade` (scrolled into view first, as the user would; with Ctrl in
// `modificadores` it adds the row to the selection), or on item `linha` of `lista`; a
// double-click on row `linha` of `grade`.
void ClicaLinha(QTableView* grade, int linha, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
void ClicaItem(QListWidget* lista, int linha);
void DuploCliqueLinha(QTableView* grade, int linha);

// A right-click at `ponto` of `controle` (a grid's viewport), then a click on the item of the
// context menu that reads `item`. A test failure when no menu opened or it had no such item.
void EscolheNoMenu(QWidget* controle, QPoint ponto, const QString& item);

// A control of `Janela` as designed: how the test reaches it, its name in the form, its place
// and the text it shows.
template <class Janela>
struct LugarControle {
    QWidget* (*controle)(const Janela&);
    const char* nome;
    QRect lugar;
    QString texto;
};

// The text a label, a button or a group box shows; empty for any other control.
QString TextoMostrado(const QWidget* controle);

// A key pressed and released over `controle`, which takes the keyboard focus first.
void Tecla(QWidget* controle, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

// The cells of a complete record numbered `numero`, every field filled, status "Sim".
CelulasRegistro RegistroCompleto(std::int64_t numero);

// Appends a record whose error rows carry `codigos` (status "Não" when there are any), as if a
// load had found it; the session's listeners hear of it only through MostraTabelas.
void AdicionaRegistro(Sessao& sessao, CelulasRegistro celulas,
                      const std::vector<int>& codigos = {});

// Tells the session's listeners that its tables changed.
void MostraTabelas(Sessao& sessao);

// The text of a QString as cp1252 bytes, and a cp1252 text as QString with line breaks.
std::string Cp(const QString& texto);
QString Q(std::string_view cp1252);

}  // namespace quenvara::teste
