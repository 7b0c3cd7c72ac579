/*
 * Plays the user for the desktop tests. Two classes install themselves as the answerers of message
 * boxes and file dialogs while they live, and AoAbrir uses a timer to act inside a window whose
 * modal loop holds up the test. The mouse and key helpers come in two layers: the lower ones
 * deliver events to a control unconditionally, while those named for a user's action first check
 * through Alcancavel that it is visible. The functions near the end fill a session's tables
 * without a file and convert or read texts.
 */
#include "apoio/ApoioDesktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#ifdef QUENVARA_COM_QTTEST
#include <QTest>
#endif
#include <QWidget>
#include <QWindow>

#include "apoio/AcessoSessao.h"
#include "base/Campos.h"
#include "desktop/TextoQt.h"

namespace quenvara::teste {

// The installed handler captures `this`, so the object must stay at one address for as long as it
// is installed.
RespostasCaixas::RespostasCaixas() {
    CaixaMensagem::DefineResposta([this](const CaixaMostrada& caixa) {
        caixas.push_back(caixa);
        // A box without a Yes button takes nothing from `respostas`, so the script lists answers
        // for the questions alone and notices in between do not shift it.
        if (!(caixa.botoes & QMessageBox::Yes)) return QMessageBox::Ok;
        if (respostas.empty()) return QMessageBox::Yes;
        const QMessageBox::StandardButton resposta = respostas.front();
        respostas.pop_front();
        return resposta;
    });
}

// Takes the handler away before the queue and the list it writes to are destroyed.
RespostasCaixas::~RespostasCaixas() {
    CaixaMensagem::DefineResposta({});
}

std::vector<QString> RespostasCaixas::Textos() const {
    std::vector<QString> textos;
    for (const CaixaMostrada& caixa : caixas)
        textos.push_back(caixa.texto);
    return textos;
}

RespostasDialogos::RespostasDialogos() {
    Dialogos::DefineResposta([this](const DialogoMostrado& dialogo) -> std::optional<QString> {
        dialogos.push_back(dialogo);
        QString resposta;
        if (!respostas.empty()) {
            // An empty answer still uses up its turn, so a test can script a cancelled dialog
            // followed by an accepted one.
            resposta = respostas.front();
            respostas.pop_front();
        }
        if (resposta.isEmpty()) return std::nullopt;
        return std::make_optional(resposta);
    });
}

RespostasDialogos::~RespostasDialogos() {
    Dialogos::DefineResposta({});
}

// Polls every millisecond instead of waiting for a signal: a modal window runs its own event loop,
// which keeps delivering these timeouts while the caller is blocked. It must therefore be created
// before the call that shows the window, and `janela` must outlive it.
AoAbrir::AoAbrir(QWidget* janela, std::function<void()> acao) {
    relogio_.setInterval(1);
    QObject::connect(&relogio_, &QTimer::timeout, [this, janela, acao = std::move(acao)] {
        if (!janela->isVisible()) return;
        // Stopped before `acao` runs, because an action that enters another event loop would
        // otherwise be started again by the next timeout.
        relogio_.stop();
        executou_ = true;
        acao();
    });
    relogio_.start();
}

AoAbrir::~AoAbrir() {
    relogio_.stop();
}

void MovePonteiro(QWidget* controle, QPoint ponto) {
    const QPointF local(ponto);
    const QPointF global(controle->mapToGlobal(ponto));
    QMouseEvent evento(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(controle, &evento);
}

void DuploClique(QWidget* controle, QPoint ponto) {
    const QPointF local(ponto);
    const QPointF global(controle->mapToGlobal(ponto));
    // The four events Qt delivers for a real double-click. Events sent straight to a control are
    // not combined into a double-click by Qt, so that one has to be sent explicitly.
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The button state describes the moment after the event, so on a release the left button
        // is no longer among those held down.
        const Qt::MouseButtons botoes =
            (tipo == QEvent::MouseButtonRelease) ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent evento(tipo, local, global, Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(controle, &evento);
    }
}

void CliqueMouse(QWidget* controle, Qt::KeyboardModifiers modificadores,
                 std::optional<QPoint> ponto) {
    // Without a point, a control of 100 by 20 pixels is clicked at about (49, 9), in its own
    // coordinates.
    const QPoint onde = ponto.value_or(controle->rect().center());
#ifdef QUENVARA_COM_QTTEST
    QTest::mouseClick(controle, Qt::LeftButton, modificadores, onde);
#else
    const QPointF global(controle->mapToGlobal(onde));
    QMouseEvent pressiona(QEvent::MouseButtonPress, QPointF(onde), global, Qt::LeftButton,
                          Qt::LeftButton, modificadores);
    QApplication::sendEvent(controle, &pressiona);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(onde), global, Qt::LeftButton,
                      Qt::NoButton, modificadores);
    QApplication::sendEvent(controle, &solta);
#endif
}

void TeclaEm(QWidget* controle, Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
#ifdef QUENVARA_COM_QTTEST
    QTest::keyClick(controle, tecla, modificadores);
#else
    QString texto;
    // Controls that take typed input read the event's text, not just its key code. Letters are
    // derived by their distance from Key_A, so Key_C gives "c", always in lower case whatever the
    // modifiers; keys not handled here carry an empty text.
    if (tecla >= Qt::Key_A && tecla <= Qt::Key_Z)
        texto = QChar(u'a' + (tecla - Qt::Key_A));
    else if (tecla == Qt::Key_Space)
        texto = QStringLiteral(" ");
    else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        texto = QStringLiteral("\r");
    else if (tecla == Qt::Key_Escape)
        texto = QChar(0x1b);
    QKeyEvent pressiona(QEvent::KeyPress, tecla, modificadores, texto);
    QApplication::sendEvent(controle, &pressiona);
    QKeyEvent solta(QEvent::KeyRelease, tecla, modificadores, texto);
    QApplication::sendEvent(controle, &solta);
#endif
}

bool TemAtalhosDeTeclado() {
#ifdef QUENVARA_COM_QTTEST
    return true;
#else
    return false;
#endif
}

void AtalhoNaJanela(QWidget* janela, const QKeySequence& sequencia) {
#ifdef QUENVARA_COM_QTTEST
    QTest::keySequence(janela->windowHandle(), sequencia);
#else
    (void)janela;
    (void)sequencia;
    ADD_FAILURE() << "key sequences need QtTest";
#endif
}

// The condition is tested before the deadline, so one that already holds succeeds even with a wait
// of 0.
bool EsperaAte(const std::function<bool()>& condicao, int milissegundos) {
    QDeadlineTimer prazo(milissegundos);
    while (!condicao()) {
        if (prazo.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Gives up the processor between rounds, so that waiting does not become a busy loop when
        // no events are pending.
        QThread::msleep(1);
    }
    return true;
}

bool EsperaJanelaAtiva(QWidget* janela) {
#ifdef QUENVARA_COM_QTTEST
    return QTest::qWaitForWindowActive(janela);
#else
    // As QtTest does where the platform cannot activate windows (offscreen): shown is enough, the
    // events here going straight to their controls.
    return EsperaAte([janela] {
        return janela->isActiveWindow() ||
               (janela->windowHandle() != nullptr && janela->windowHandle()->isExposed());
    });
#endif
}

namespace {

// Whether the user can see `controle` to act on it; a test failure when not.
bool Alcancavel(const QWidget* controle) {
    // A null control counts as unreachable and is reported as "nothing", which spares the callers
    // a check of their own.
    if (controle && controle->isVisible()) return true;
    ADD_FAILURE() << "the user cannot reach "
                  << (controle ? controle->objectName().toStdString() : std::string("nothing"));
    return false;
}

}  // namespace

void Clica(QWidget* controle) {
    if (!Alcancavel(controle)) return;
    CliqueMouse(controle);
}

void ClicaAba(QTabWidget* paginas, QWidget* pagina) {
    if (!Alcancavel(paginas)) return;
    const int aba = paginas->indexOf(pagina);
    // indexOf gives -1 for a page that is not in the tabs. The assertion leaves just this
    // function: the test goes on, marked as failed.
    ASSERT_GE(aba, 0);
    CliqueMouse(paginas->tabBar(), Qt::NoModifier, paginas->tabBar()->tabRect(aba).center());
}

void ClicaLinha(QTableView* grade, int linha, Qt::KeyboardModifiers modificadores) {
    if (!Alcancavel(grade)) return;
    const QModelIndex indice = grade->model()->index(linha, 0);
    ASSERT_TRUE(indice.isValid()) << linha;
    // Scrolling comes before visualRect, whose result is relative to the viewport and changes with
    // the scroll position. The click goes to the viewport because that is the widget which
    // receives an item view's mouse events.
    grade->scrollTo(indice);
    CliqueMouse(grade->viewport(), modificadores, grade->visualRect(indice).center());
}

void ClicaItem(QListWidget* lista, int linha) {
    if (!Alcancavel(lista)) return;
    QListWidgetItem* item = lista->item(linha);
    ASSERT_NE(item, nullptr) << linha;
    lista->scrollToItem(item);
    CliqueMouse(lista->viewport(), Qt::NoModifier, lista->visualItemRect(item).center());
}

void DuploCliqueLinha(QTableView* grade, int linha) {
    if (!Alcancavel(grade)) return;
    const QModelIndex indice = grade->model()->index(linha, 0);
    ASSERT_TRUE(indice.isValid()) << linha;
    grade->scrollTo(indice);
    DuploClique(grade->viewport(), grade->visualRect(indice).center());
}

// The timer has to run before the event is sent: a handler that opens its menu with exec() does
// not return until the menu closes, so the choice must be made from inside that loop. The lambda
// can capture locals by reference because the timer is stopped before they go out of scope.
void EscolheNoMenu(QWidget* controle, QPoint ponto, const QString& item) {
    if (!Alcancavel(controle)) return;
    bool abriu = false;
    bool achou = false;
    QTimer relogio;
    relogio.setInterval(1);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        relogio.stop();
        abriu = true;
        for (QAction* acao : menu->actions()) {
            if (acao->text() != item) continue;
            achou = true;
            CliqueMouse(menu, Qt::NoModifier, menu->actionGeometry(acao).center());
            // Leaves at once, since the click may have run the action and closed the menu whose
            // actions are being walked.
            return;
        }
        // Without the item, the menu must still be closed, or its loop would go on and the test
        // would hang.
        menu->close();
    });
    relogio.start();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, ponto, controle->mapToGlobal(ponto));
    QApplication::sendEvent(controle, &evento);
    relogio.stop();
    EXPECT_TRUE(abriu) << "no context menu";
    EXPECT_TRUE(achou) << item.toStdString();
}

void Tecla(QWidget* controle, Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    if (!Alcancavel(controle)) return;
    controle->setFocus();
    TeclaEm(controle, tecla, modificadores);
}

// The number also goes into the serial and invoice cells, so records stay distinct: 7 gives "SER7"
// and "NF7".
CelulasRegistro RegistroCompleto(std::int64_t numero) {
    CelulasRegistro celulas = {std::to_string(numero),
                               "1",
                               "A",
                               "TAURUS",
                               "PISTOLA",
                               "PT 92",
                               "9MM",
                               "SER" + std::to_string(numero),
                               "1",
                               "11222333000181",
                               "NF" + std::to_string(numero),
                               "01/02/2003",
                               "LOJA DE ARMAS LTDA",
                               "RUA A",
                               "CENTRO",
                               "SAO PAULO",
                               "SP",
                               "01000000",
                               "1133334444",
                               "BRASIL",
                               "CR1",
                               "01/02/2003",
                               "123",
                               "SSP",
                               "FULANO",
                               std::string(kStatusSim)};
    return celulas;
}

void AdicionaRegistro(Sessao& sessao, CelulasRegistro celulas, const std::vector<int>& codigos) {
    TabelaRegistros& registros = AcessoSessao::Registros(sessao);
    // Records are numbered from 1 in order of arrival, so whatever the caller put in cell 0 is
    // replaced. The error rows below use the same number to refer to their record.
    const std::int64_t numero = registros.QtdRegistros() + 1;
    celulas[0] = std::to_string(numero);
    // With no codes, the status cell keeps what the caller gave it.
    if (!codigos.empty()) celulas[kColunaStatus] = kStatusNao;
    registros.Adiciona(celulas);
    for (const int codigo : codigos)
        AcessoSessao::Erros(sessao).Adiciona(numero, codigo, "valor");
    AcessoSessao::ContaRegistros(sessao);
}

void MostraTabelas(Sessao& sessao) {
    AcessoSessao::Avisa(sessao, MudancaSessao::TabelasMudaram);
}

std::string Cp(const QString& texto) {
    return CpDeQ(texto);
}

// Tries each type in turn; qobject_cast gives null for a null pointer too, so a missing control
// reads as empty text.
QString TextoMostrado(const QWidget* controle) {
    if (auto* rotulo = qobject_cast<const QLabel*>(controle)) return rotulo->text();
    if (auto* botao = qobject_cast<const QPushButton*>(controle)) return botao->text();
    if (auto* grupo = qobject_cast<const QGroupBox*>(controle)) return grupo->title();
    return {};
}

QString Q(std::string_view cp1252) {
    return QDeCpComQuebras(cp1252);
}

}  // namespace quenvara::teste
