// The message boxes, the error guard and the last guard of the application.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <stdexcept>
#include <vector>

#include "apoio/ApoioDesktop.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "desktop/CaixaMensagem.h"
#include "desktop/GuardaErros.h"

namespace quenvara {
namespace {

using teste::RespostasCaixas;

// Checks how messages and failures reach the user: TextoDoErro finishes the text of an error,
// ProtegeErros catches what an action throws and shows it in a critical box, and an exception
// leaving an event handler has to end in such a box too. No test waits for a click, because
// RespostasCaixas, or a function given to DefineResposta, records each box as a CaixaMostrada and
// supplies the button pressed. DefineResposta is static, so a function set there outlasts the call
// that set it and has to be cleared by the test.
TEST(TextoDoErro, AddsAFullStopOnlyAfterACharacterAboveIt) {
    struct Caso {
        std::string_view texto;
        std::string_view esperado;
    } casos[] = {
        {"File not found in archive", "File not found in archive."},
        {"Unable to open file (Listas.lst)", "Unable to open file (Listas.lst)"},  // ')' is 41
        {"Termina em ponto.", "Termina em ponto."},                                // '.' is 46
        {"Termina em barra/", "Termina em barra/."},                               // '/' is 47
        {"Termina em hífen-", "Termina em hífen-"},                                // '-' is 45
        {"Não foi possível ler o arquivo \"a.csv\": Permissão negada"_cp,
         "Não foi possível ler o arquivo \"a.csv\": Permissão negada."_cp},
        {"Termina em acento ã"_cp, "Termina em acento ã."_cp},  // 0xE3, above 127
        {"", ""},
    };
    // The last byte alone decides, compared with 46: the 'e' of "archive" is 101 and gains a stop,
    // the ')' at 41 does not. It has to be compared as unsigned, since 0xE3 in a signed char is
    // -29 and would get none. Empty text has no last byte and comes back empty.
    for (const Caso& caso : casos) {
        EXPECT_EQ(TextoDoErro(caso.texto), caso.esperado) << caso.texto;
    }
}

TEST(CaixaMensagem, PlainMessageHasTheTitleOneOkAndNoIcon) {
    RespostasCaixas caixas;
    CaixaMensagem::Mensagem(nullptr, "Importação Cancelada!\rFaça a correção."_cp);
    ASSERT_EQ(caixas.caixas.size(), 1u);
    const CaixaMostrada& caixa = caixas.caixas[0];
    EXPECT_EQ(caixa.legenda, QStringLiteral("Quenvara"));
    // The carriage return in the message arrives as a line feed, and the text gets no full stop
    // added, unlike an error's.
    EXPECT_EQ(caixa.texto, QStringLiteral("Importação Cancelada!\nFaça a correção."));
    EXPECT_EQ(caixa.icone, QMessageBox::NoIcon);
    EXPECT_EQ(caixa.botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(CaixaMensagem, QuestionHasItsOwnCaptionYesAndNoAndNoIcon) {
    RespostasCaixas caixas;
    // Answers are used in the order queued: Yes goes to the first question, which returns true,
    // and No to the second, which returns false.
    caixas.respostas = {QMessageBox::Yes, QMessageBox::No};
    EXPECT_TRUE(CaixaMensagem::Pergunta(nullptr, "Inclusão de Marca"_cp, "Incluir?"));
    EXPECT_FALSE(CaixaMensagem::Pergunta(nullptr, "Erro na importação"_cp, "Continuar?"));
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Inclusão de Marca"));
    EXPECT_EQ(caixas.caixas[1].legenda, QStringLiteral("Erro na importação"));
    for (const CaixaMostrada& caixa : caixas.caixas) {
        EXPECT_EQ(caixa.icone, QMessageBox::NoIcon);
        EXPECT_EQ(caixa.botoes, QMessageBox::Yes | QMessageBox::No);
    }
}

TEST(CaixaMensagem, ClosingAQuestionOtherwiseThanWithYesIsNo) {
    RespostasCaixas caixas;
    // Cancel is not among the buttons a question offers; it stands for a box left some other way.
    // Pergunta may return true for Yes alone, so that nothing is done without consent.
    caixas.respostas = {QMessageBox::Cancel};
    EXPECT_FALSE(CaixaMensagem::Pergunta(nullptr, "Legenda", "Texto"));
}

TEST(Aplicacao, TheStandardButtonsSpeakPortuguese) {
    QMessageBox caixa(QMessageBox::NoIcon, QStringLiteral("Quenvara"), QStringLiteral("?"),
                      QMessageBox::Yes | QMessageBox::No);
    // The box sets no button text itself, so the words come from the translation in force for the
    // application. The '&' that marks the shortcut letter is removed before comparing.
    EXPECT_EQ(caixa.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
              QStringLiteral("Sim"));
    EXPECT_EQ(caixa.button(QMessageBox::No)->text().remove(QLatin1Char('&')),
              QStringLiteral("Não"));
}

TEST(ProtegeErros, ShowsTheCoreErrorInTheErrorBoxAndGoesOn) {
    // In order: the action up to its failure, the error box (closed by the user), then the
    // caller goes on after it.
    std::vector<QString> passos;
    std::vector<CaixaMostrada> caixas;
    // Set directly instead of through RespostasCaixas, because the function also notes in `passos`
    // the moment at which the box appears.
    CaixaMensagem::DefineResposta([&](const CaixaMostrada& caixa) {
        passos.push_back(QStringLiteral("caixa"));
        caixas.push_back(caixa);
        return QMessageBox::Ok;
    });
    ProtegeErros(nullptr, [&] {
        passos.push_back(QStringLiteral("ação"));
        throw Falha("Não foi possível criar o arquivo: disco cheio"_cp);
    });
    // Reached only if ProtegeErros returns normally: an exception passed on would end the test
    // here.
    passos.push_back(QStringLiteral("chamador"));
    // The function holds references to `passos` and `caixas`, so it must be gone before these
    // locals are destroyed.
    CaixaMensagem::DefineResposta({});
    EXPECT_EQ(passos, (std::vector<QString>{QStringLiteral("ação"), QStringLiteral("caixa"),
                                            QStringLiteral("chamador")}));
    ASSERT_EQ(caixas.size(), 1u);
    const CaixaMostrada& caixa = caixas[0];
    EXPECT_EQ(caixa.legenda, QStringLiteral("Quenvara"));
    EXPECT_EQ(caixa.icone, QMessageBox::Critical);
    EXPECT_EQ(caixa.botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(caixa.texto, QStringLiteral("Não foi possível criar o arquivo: disco cheio."));
}

TEST(ProtegeErros, ShowsOtherErrorsToo) {
    RespostasCaixas caixas;
    ProtegeErros(nullptr, [] { throw std::runtime_error("disk on fire"); });
    // An int carries no message to show, so the checks below ask only for a critical box with some
    // text. The third action throws nothing and opens no box, which leaves two for three calls.
    ProtegeErros(nullptr, [] { throw 42; });
    ProtegeErros(nullptr, [] {});
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("disk on fire."));
    EXPECT_EQ(caixas.caixas[1].icone, QMessageBox::Critical);
    EXPECT_FALSE(caixas.caixas[1].texto.isEmpty());
}

// An object whose event handling fails, as a handler without its own guard would.
class ObjetoQueFalha : public QObject {
  public:
    bool event(QEvent*) override { throw Falha("Archive file not found"); }
};

TEST(Aplicacao, AnErrorEscapingEventDeliveryIsShownAndTheProgramGoesOn) {
    RespostasCaixas caixas;
    ObjetoQueFalha objeto;
    QEvent evento(QEvent::User);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the box is already recorded on the next line. The test has no try block: an
    // exception not caught on the way would fail it.
    QApplication::sendEvent(&objeto, &evento);
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Archive file not found."));
    EXPECT_EQ(caixas.caixas[0].icone, QMessageBox::Critical);
}

TEST(CaixaMensagem, ABoxIsWideEnoughForItsCaption) {
    for (const char* legenda : {"Quenvara", "Inclusão de Espécie", "Erro na importação"}) {
        QMessageBox caixa(QMessageBox::NoIcon, QString::fromUtf8(legenda),
                          QStringLiteral("Arquivo inexistente."), QMessageBox::Ok);
        // Measured before the call, to show below that making room for the caption never narrows a
        // box.
        const int antes = caixa.sizeHint().width();
        CaixaMensagem::GaranteLarguraDaLegenda(caixa);
        // The caption is drawn by the window frame and not counted in the box's own layout, so its
        // width is estimated with the box's font in bold.
        QFont negrito = caixa.font();
        negrito.setBold(true);
        const int legendaLargura = QFontMetrics(negrito).horizontalAdvance(caixa.windowTitle());
        // The caption and the frame's buttons fit above the short text.
        EXPECT_GE(caixa.sizeHint().width(), legendaLargura + 100) << legenda;
        EXPECT_GE(caixa.sizeHint().width(), antes) << legenda;
    }
}

}  // namespace
}  // namespace quenvara
