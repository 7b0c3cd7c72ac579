// The country-name relation dialog, opened from the details window's "<->" button.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>
#include <string>

#include "apoio/AcessoSessao.h"
#include "apoio/Programa.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/TextoQt.h"

namespace quenvara {
namespace {

using teste::AoAbrir;
using teste::Q;

// Drives the relation dialog through its widgets and checks its layout, the relation text it
// builds, the answer it gives and what the session's lists hold afterwards. Tests that go through
// the details window first show a record with an unknown country, then pass Relaciona the steps to
// run while the dialog is open; others call PedeRelacao, which returns the confirmed relation
// itself. The same dialog is opened more than once within a test, so several checks make sure
// nothing built in one opening leaks into the next. Steps passed in have to close the dialog, by
// OK, Cancela or the close box.
class RelacaoTeste : public teste::ProgramaTeste {
  protected:
    QListWidget* Lista() { return Relacao().ListaNomesOficiais(); }
    QString RelacaoMostrada() { return Relacao().RotuloRelacao()->text(); }

    // A record whose country "Deutschland" is not official, shown in the details window.
    void MostraPaisDesconhecido() {
        CelulasRegistro celulas = teste::RegistroCompleto(1);
        celulas[kColunaPais] = "Deutschland";
        teste::AdicionaRegistro(Dados(), celulas, {kErroPaisNaoEncontrado});
        Detalhes().AbreRegistro(1);
    }

    // Presses "<->" and, once the dialog is open, runs `noDialogo`, which closes it.
    void Relaciona(const std::function<void()>& noDialogo) {
        // The watcher is set before the click, because the steps run while the click is still
        // being handled: by the time it returns, Executou must already be true.
        AoAbrir quandoAbrir(&Relacao(), noDialogo);
        teste::Clica(Detalhes().BotaoDaCorrecao(CorrecaoErro::RelacionaPais));
        EXPECT_TRUE(quandoAbrir.Executou());
    }

    void Escolhe(int linha) { teste::ClicaItem(Lista(), linha); }
    void Relacionar() { teste::Clica(Relacao().BotaoRelacionar()); }
    void Ok() { teste::Clica(Relacao().BotaoOk()); }
    void Cancela() { teste::Clica(Relacao().BotaoCancelar()); }

    // Several tests end with the details window still open, so both windows are hidden here rather
    // than in each test.
    void TearDown() override {
        Relacao().hide();
        Detalhes().hide();
    }
};

// The relation dialog's figures as designed: each control, its name in the form, its place
// (width and height 0: only the position counts) and its text.
using LugarRelacao = teste::LugarControle<DialogoRelacaoPais>;
// Positions are relative to the parent widget: Edit1 at (16, 88) is measured from the corner of
// the group box, not of the window.
struct FigurasRelacao {
    QSize janela;
    std::vector<LugarRelacao> controles;
};
// Each entry gives the getter, the object name, the rectangle and the text. An empty text means
// that the text is not compared.
FigurasRelacao FigurasDaRelacao() {
    using D = const DialogoRelacaoPais&;
    return {
        QSize(461, 342),
        {
            {[](D d) -> QWidget* { return d.Grupo(); },
             "GroupBox1",
             {8, 8, 449, 281},
             QStringLiteral("Relacionar ao país")},
            {[](D d) -> QWidget* { return d.RotuloRelacao(); },
             "Label3",
             {20, 32, 0, 0},
             QString()},
            {[](D d) -> QWidget* { return d.LegendaNomeUtilizado(); },
             "Label1",
             {16, 72, 0, 0},
             QStringLiteral("Nome utilizado")},
            {[](D d) -> QWidget* { return d.EditNomeUtilizado(); },
             "Edit1",
             {16, 88, 137, 21},
             QString()},
            {[](D d) -> QWidget* { return d.BotaoRelacionar(); },
             "Button1",
             {160, 88, 73, 25},
             QStringLiteral("<==>")},
            {[](D d) -> QWidget* { return d.LegendaNomeOficial(); },
             "Label2",
             {248, 72, 0, 0},
             QStringLiteral("Nome Oficial")},
            {[](D d) -> QWidget* { return d.ListaNomesOficiais(); },
             "ListBox1",
             {248, 88, 185, 169},
             QString()},
            {[](D d) -> QWidget* { return d.BotaoOk(); },
             "Button2",
             {136, 304, 75, 25},
             QStringLiteral("&OK")},
            {[](D d) -> QWidget* { return d.BotaoCancelar(); },
             "Button3",
             {232, 304, 75, 25},
             QStringLiteral("&Cancela")},
        },
    };
}

TEST_F(RelacaoTeste, IsLaidOutAsDesigned) {
    const FigurasRelacao figuras = FigurasDaRelacao();
    EXPECT_EQ(Relacao().windowTitle(), QStringLiteral("Relacionar nomes aos países"));
    EXPECT_EQ(Relacao().size(), figuras.janela);
    // Equal minimum and maximum sizes keep the window from being resized.
    EXPECT_EQ(Relacao().minimumSize(), Relacao().maximumSize());
    for (const LugarRelacao& lugar : figuras.controles) {
        QWidget* controle = lugar.controle(Relacao());
        // Stops the test here on a null control, since the next lines dereference it.
        ASSERT_NE(controle, nullptr) << lugar.nome;
        EXPECT_EQ(controle->objectName(), QString::fromLatin1(lugar.nome));
        if (lugar.lugar.width() > 0) {
            EXPECT_EQ(controle->geometry(), lugar.lugar) << lugar.nome;
        } else {
            EXPECT_EQ(controle->pos(), lugar.lugar.topLeft()) << lugar.nome;
        }
        // Has to come after the name and place checks, so that controls without a fixed text, such
        // as Edit1 and ListBox1, still get those.
        if (lugar.texto.isEmpty()) continue;
        EXPECT_EQ(teste::TextoMostrado(controle), lugar.texto) << lugar.nome;
    }
    // The casts give the braced list one element type, which the loop needs. Being children of the
    // group box is what makes the coordinates above count from its corner.
    for (QWidget* controle :
         {static_cast<QWidget*>(Relacao().RotuloRelacao()),
          static_cast<QWidget*>(Relacao().EditNomeUtilizado()),
          static_cast<QWidget*>(Relacao().BotaoRelacionar()), static_cast<QWidget*>(Lista())}) {
        EXPECT_EQ(controle->parentWidget(), Relacao().Grupo())
            << controle->objectName().toStdString();
    }
    EXPECT_TRUE(Relacao().EditNomeUtilizado()->isReadOnly());
    EXPECT_EQ(Lista()->selectionMode(), QAbstractItemView::SingleSelection);
    // Without sorting, a row number follows the order of the official names, which the tests rely
    // on: row 1 is ALEMANHA and row 3 is PERU.
    EXPECT_FALSE(Lista()->isSortingEnabled());
}

TEST_F(RelacaoTeste, OpensWithTheUsedNameAndTheOfficialNamesInListOrder) {
    // Appended before the dialog opens, and expected last among the five names. The accented
    // letter also checks that the name's text is converted properly for display.
    teste::AcessoSessao::Listas(Dados()).ListaPaises.Adiciona(std::string("MÉXICO"_cp));
    MostraPaisDesconhecido();
    std::vector<QString> itens;
    Relaciona([&] {
        EXPECT_EQ(Relacao().EditNomeUtilizado()->text(), QStringLiteral("Deutschland"));
        EXPECT_EQ(RelacaoMostrada(), QStringLiteral("Deutschland <--> "));
        for (int i = 0; i < Lista()->count(); ++i)
            itens.push_back(Lista()->item(i)->text());
        EXPECT_TRUE(Lista()->selectedItems().isEmpty());
        // The label already shows the used name and the arrow, but the built relation stays empty
        // until an official name is joined to it.
        EXPECT_TRUE(Relacao().RelacaoMontada().empty());
        Cancela();
    });
    EXPECT_EQ(itens, (std::vector<QString>{QStringLiteral("BRASIL"), QStringLiteral("ALEMANHA"),
                                           QStringLiteral("ARGENTINA"), QStringLiteral("PERU"),
                                           QStringLiteral("MÉXICO")}));
}

TEST_F(RelacaoTeste, OkWithoutARelationOrAChoiceChangesNothing) {
    MostraPaisDesconhecido();
    // Keeps the lists file's contents from before the dialog, to compare them with what is there
    // after OK.
    const std::string listasAntes = teste::LeArquivo(CaminhoListas());
    Relaciona([&] {
        EXPECT_TRUE(Lista()->selectedItems().isEmpty());  // no official name is near
        Ok();
    });
    // OK closes the dialog as accepted even with nothing related, so an accepted result alone does
    // not mean there is a relation to add.
    EXPECT_EQ(Relacao().result(), QDialog::Accepted);
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados),
              teste::Entradas(teste::ListasTeste().ListaPRelacionados));
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(teste::LeArquivo(CaminhoListas()), listasAntes);
    EXPECT_TRUE(Detalhes().isVisible());
}

TEST_F(RelacaoTeste, CancelAfterARelationAddsNothingAndTheNextOpeningStartsAfresh) {
    MostraPaisDesconhecido();
    Relaciona([&] {
        Escolhe(1);
        Relacionar();
        EXPECT_EQ(RelacaoMostrada(), QStringLiteral("Deutschland <--> ALEMANHA"));
        Cancela();
    });
    // The test lists start with one relation, so a size of 1 means that the cancelled one was not
    // added.
    EXPECT_EQ(Dados().Listas().ListaPRelacionados.Tamanho(), 1u);
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_TRUE(Detalhes().isVisible());

    // Opens the same dialog again from the details window, which stayed open: the label, the built
    // relation and the selection must all be back to their starting state.
    Relaciona([&] {
        EXPECT_EQ(RelacaoMostrada(), QStringLiteral("Deutschland <--> "));
        EXPECT_TRUE(Relacao().RelacaoMontada().empty());
        EXPECT_TRUE(Lista()->selectedItems().isEmpty());
        Relacao().close();  // the close box cancels as well
    });
    EXPECT_EQ(Relacao().result(), QDialog::Rejected);
    EXPECT_EQ(Dados().Listas().ListaPRelacionados.Tamanho(), 1u);
}

TEST_F(RelacaoTeste, WithoutAChoiceTheButtonBuildsNothing) {
    MostraPaisDesconhecido();
    // No official name is near "Deutschland", so the list opens with nothing selected and the
    // button is pressed without a choice.
    Relaciona([&] {
        Relacionar();
        EXPECT_TRUE(Relacao().RelacaoMontada().empty());
        EXPECT_EQ(RelacaoMostrada(), QStringLiteral("Deutschland <--> "));
        Cancela();
    });
}

TEST_F(RelacaoTeste, DoubleClickingAnOfficialNameBuildsTheRelationAtOnce) {
    MostraPaisDesconhecido();
    Relaciona([&] {
        // Row 3 is PERU. visualItemRect gives viewport coordinates, so the double click is sent to
        // the viewport and not to the list itself.
        const QPoint peru = Lista()->visualItemRect(Lista()->item(3)).center();
        teste::DuploClique(Lista()->viewport(), peru);
        EXPECT_EQ(Relacao().RelacaoMontada(), "Deutschland <--> PERU");
        EXPECT_EQ(RelacaoMostrada(), QStringLiteral("Deutschland <--> PERU"));
        Cancela();
    });
}

// The cases run in order on one dialog, and the order matters: each OK without a relation follows
// a case that built one, which must not come back as the answer.
TEST_F(RelacaoTeste, AsksForARelationAndGivesTheOneConfirmedWithOk) {
    struct Caso {
        const char* nome;
        std::function<void()> noDialogo;
        std::optional<std::string> resposta;
    } casos[] = {
        {"the last relation built, confirmed",
         [this] {
             // PERU is related first and ALEMANHA second; the second replaces the first, so the
             // answer names ALEMANHA alone.
             Escolhe(3);
             Relacionar();
             Escolhe(1);
             Relacionar();
             Ok();
         },
         "Deutschland <--> ALEMANHA"},
        {"OK before any relation", [this] { Ok(); }, std::nullopt},
        {"a relation, then Cancela",
         [this] {
             Escolhe(1);
             Relacionar();
             Cancela();
         },
         std::nullopt},
        // The relation of an earlier showing is not given again.
        {"OK at once after that", [this] { Ok(); }, std::nullopt},
        {"the close box", [this] { Relacao().close(); }, std::nullopt},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(PedeRelacao("Deutschland", caso.noDialogo), caso.resposta) << caso.nome;
        EXPECT_FALSE(Relacao().isVisible()) << caso.nome;
    }
    // Asking changes no list: that is the caller's to do.
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados),
              teste::Entradas(teste::ListasTeste().ListaPRelacionados));
}

TEST_F(RelacaoTeste, TheSecondOfTwoRelationsIsTheOneAddedAndTheFileIsValidatedAgain) {
    // Records 1, 3 and 4 use the unknown name and record 3 also has the state "XX": three country
    // errors and one state error make the 4 expected below. Record 2 has neither.
    Abre(ArquivoCsv("vendas.csv", {teste::LinhaCsv({{19, "Deutsches Reich"}}), teste::LinhaCsv(),
                                   teste::LinhaCsv({{19, "Deutsches Reich"}, {16, "XX"}}),
                                   teste::LinhaCsv({{19, "Deutsches Reich"}})}));
    ASSERT_EQ(Dados().TotalErros(), 4);
    // Drops the boxes shown so far, so that the later comparison sees just those caused by the
    // relation.
    caixas.caixas.clear();

    // Two watchers are nested: the double click on the first grid row opens the details window,
    // whose steps open the relation dialog from there. The inner dialog is closed before the outer
    // steps end.
    AoAbrir quandoAbrirDetalhes(&Detalhes(), [&] {
        Relaciona([&] {
            Escolhe(3);
            Relacionar();
            Escolhe(1);
            Relacionar();
            Ok();
        });
    });
    teste::DuploCliqueLinha(Principal().GradeRegistros(), 0);
    ASSERT_TRUE(quandoAbrirDetalhes.Executou());

    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados).back(),
              "Deutsches Reich <--> ALEMANHA");
    // One relation from the test lists plus the one confirmed makes 2; the PERU relation built
    // first is not added.
    EXPECT_EQ(Dados().Listas().ListaPRelacionados.Tamanho(), 2u);
    EXPECT_EQ(caixas.Textos(),
              std::vector<QString>{Q("Relacionamento incluso com sucesso!\r\rA validação do "
                                     "arquivo será refeita."_cp)});
    EXPECT_FALSE(Detalhes().isVisible());
    // Every record now shows the official name, and only the state code is left wrong.
    for (const std::int64_t registro : {1, 3, 4}) {
        EXPECT_EQ(Dados().Registros().Celula(kColunaPais, registro), "ALEMANHA") << registro;
    }
    // Of the 4 errors, the three country ones are gone after the new validation, which leaves the
    // state error of record 3 as error 1.
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(Dados().Erros().Codigo(1), kErroUfNaoEncontrada);

    // The relation is looked up again after Reinicia, so it has to outlast that step too.
    Reinicia();
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados).back(),
              "Deutsches Reich <--> ALEMANHA");
}

}  // namespace
}  // namespace quenvara
