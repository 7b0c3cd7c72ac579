// The relation dialog starts at the official name suggested for the used one, with the focus in
// the list of official names, and "&OK" relates the name chosen even when "<==>" was not pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>

#include "apoio/Programa.h"

namespace quenvara {
namespace {

// Checks which official name is selected when the dialog opens and what OK then answers, asking
// through PedeRelacao with steps that run while the dialog is open and close it. The rows used are
// those of the test lists, where 1 is ALEMANHA, 2 is ARGENTINA and 3 is PERU. A selected name is
// not yet a relation: it becomes one through "<==>" or on OK, and Cancela drops it.
class RelacaoSugestao : public teste::ProgramaTeste {
  protected:
    QListWidget* Lista() { return Relacao().ListaNomesOficiais(); }

    void TearDown() override { Relacao().hide(); }
};

TEST_F(RelacaoSugestao, OpensAtTheSuggestedNameWithTheFocusInTheList) {
    struct Caso {
        const char* nome;
        int escolhida;  // -1: none
    } casos[] = {
        {"ALEMANIA", 1},
        {"peru", 3},          // letter case aside
        {"Deutschland", -1},  // nothing near
    };
    for (const Caso& caso : casos) {
        // The starting values match no expected result, so the checks fail if the steps never run.
        int escolhida = -2;
        QWidget* foco = nullptr;
        QString relacao;
        std::string montada = "?";
        PedeRelacao(caso.nome, [&] {
            // The selection is tested first because a list can have a current row with nothing
            // selected.
            escolhida = Lista()->selectedItems().isEmpty() ? -1 : Lista()->currentRow();
            foco = Relacao().focusWidget();
            relacao = Relacao().RotuloRelacao()->text();
            montada = Relacao().RelacaoMontada();
            Relacao().BotaoCancelar()->click();
        });
        EXPECT_EQ(escolhida, caso.escolhida) << caso.nome;
        EXPECT_EQ(foco, Lista()) << caso.nome;
        // Chosen, not yet related.
        EXPECT_EQ(relacao, QString::fromLatin1(caso.nome) + QStringLiteral(" <--> ")) << caso.nome;
        EXPECT_TRUE(montada.empty()) << caso.nome;
    }
}

// OK goes by the name selected at that moment, even over a relation already built. With nothing
// selected and nothing built, there is no answer.
TEST_F(RelacaoSugestao, OkRelatesTheNameChosen) {
    struct Caso {
        const char* nome;
        const char* usado;
        std::function<void()> noDialogo;
        std::optional<std::string> resposta;
    } casos[] = {
        {"the suggestion, at once", "ALEMANIA", [this] { Relacao().BotaoOk()->click(); },
         "ALEMANIA <--> ALEMANHA"},
        {"Enter in the list", "ALEMANIA", [this] { teste::TeclaEm(Lista(), Qt::Key_Return); },
         "ALEMANIA <--> ALEMANHA"},
        {"another name chosen, never related", "ALEMANIA",
         [this] {
             Lista()->setCurrentRow(3);
             Relacao().BotaoOk()->click();
         },
         "ALEMANIA <--> PERU"},
        {"related, then another chosen", "Deutschland",
         [this] {
             // ARGENTINA is related, then ALEMANHA is selected without pressing "<==>"; the answer
             // names ALEMANHA.
             Lista()->setCurrentRow(2);
             Relacao().BotaoRelacionar()->click();
             Lista()->setCurrentRow(1);
             Relacao().BotaoOk()->click();
         },
         "Deutschland <--> ALEMANHA"},
        {"nothing chosen", "Deutschland", [this] { Relacao().BotaoOk()->click(); }, std::nullopt},
        {"the suggestion, then Cancela", "ALEMANIA", [this] { Relacao().BotaoCancelar()->click(); },
         std::nullopt},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(PedeRelacao(caso.usado,
                              [&] {
                                  // The steps wait for the window to be active, as one case sends
                                  // the Enter key to the list.
                                  Relacao().activateWindow();
                                  EXPECT_TRUE(teste::EsperaJanelaAtiva(&Relacao()));
                                  caso.noDialogo();
                              }),
                  caso.resposta)
            << caso.nome;
        EXPECT_FALSE(Relacao().isVisible()) << caso.nome;
    }
}

}  // namespace
}  // namespace quenvara
