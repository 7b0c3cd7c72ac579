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

class RelacaoTeste : public teste::ProgramaTeste {
  protected:
    // The relation dialog's control named `nome`, for its layout.
    template <typename T = QWidget>
    T* Controle(const char* nome) {
        return ControleEm<T>(Relacao(), QString::fromLatin1(nome));
    }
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
        AoAbrir quandoAbrir(&Relacao(), noDialogo);
        Detalhes().BotaoDaCorrecao(CorrecaoErro::RelacionaPais)->click();
        EXPECT_TRUE(quandoAbrir.Executou());
    }

    // Asks the dialog itself for a relation of `nome`, running `noDialogo` in it.
    std::optional<std::string> PedeRelacao(std::string_view nome,
                                           const std::function<void()>& noDialogo) {
        AoAbrir quandoAbrir(&Relacao(), noDialogo);
        std::optional<std::string> resposta = Relacao().PedeRelacao(nome);
        EXPECT_TRUE(quandoAbrir.Executou());
        return resposta;
    }

    void Escolhe(int linha) { Lista()->setCurrentRow(linha); }
    void Relacionar() { Relacao().BotaoRelacionar()->click(); }
    void Ok() { Relacao().BotaoOk()->click(); }
    void Cancela() { Relacao().BotaoCancelar()->click(); }

    void TearDown() override {
        Relacao().hide();
        Detalhes().hide();
    }
};

TEST_F(RelacaoTeste, IsLaidOutAsDesigned) {
    EXPECT_EQ(Relacao().windowTitle(), QStringLiteral("Relacionar nomes aos países"));
    EXPECT_EQ(Relacao().size(), QSize(461, 342));
    EXPECT_EQ(Relacao().minimumSize(), Relacao().maximumSize());
    auto* grupo = Controle<QGroupBox>("GroupBox1");
    EXPECT_EQ(grupo->geometry(), QRect(8, 8, 449, 281));
    EXPECT_EQ(grupo->title(), QStringLiteral("Relacionar ao país"));
    EXPECT_EQ(Controle("Label3")->pos(), QPoint(20, 32));
    EXPECT_EQ(Controle("Label1")->pos(), QPoint(16, 72));
    EXPECT_EQ(Controle<QLabel>("Label1")->text(), QStringLiteral("Nome utilizado"));
    EXPECT_EQ(Controle("Edit1")->geometry(), QRect(16, 88, 137, 21));
    EXPECT_TRUE(Controle<QLineEdit>("Edit1")->isReadOnly());
    EXPECT_EQ(Controle("Button1")->geometry(), QRect(160, 88, 73, 25));
    EXPECT_EQ(Controle<QPushButton>("Button1")->text(), QStringLiteral("<==>"));
    EXPECT_EQ(Controle("Label2")->pos(), QPoint(248, 72));
    EXPECT_EQ(Controle<QLabel>("Label2")->text(), QStringLiteral("Nome Oficial"));
    EXPECT_EQ(Lista()->geometry(), QRect(248, 88, 185, 169));
    EXPECT_EQ(Lista()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(Lista()->isSortingEnabled());
    EXPECT_EQ(Controle("Button2")->geometry(), QRect(136, 304, 75, 25));
    EXPECT_EQ(Controle<QPushButton>("Button2")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(Controle("Button3")->geometry(), QRect(232, 304, 75, 25));
    EXPECT_EQ(Controle<QPushButton>("Button3")->text(), QStringLiteral("&Cancela"));
}

TEST_F(RelacaoTeste, OpensWithTheUsedNameAndTheOfficialNamesInListOrder) {
    teste::AcessoSessao::Listas(Dados()).ListaPaises.Adiciona(std::string("MÉXICO"_cp));
    MostraPaisDesconhecido();
    std::vector<QString> itens;
    Relaciona([&] {
        EXPECT_EQ(Relacao().EditNomeUtilizado()->text(), QStringLiteral("Deutschland"));
        EXPECT_EQ(RelacaoMostrada(), QStringLiteral("Deutschland <--> "));
        for (int i = 0; i < Lista()->count(); ++i)
            itens.push_back(Lista()->item(i)->text());
        EXPECT_TRUE(Lista()->selectedItems().isEmpty());
        EXPECT_TRUE(Relacao().RelacaoMontada().empty());
        Cancela();
    });
    EXPECT_EQ(itens, (std::vector<QString>{QStringLiteral("BRASIL"), QStringLiteral("ALEMANHA"),
                                           QStringLiteral("ARGENTINA"), QStringLiteral("PERU"),
                                           QStringLiteral("MÉXICO")}));
}

TEST_F(RelacaoTeste, OkWithoutARelationChangesNothing) {
    MostraPaisDesconhecido();
    const std::string listasAntes = teste::LeArquivo(CaminhoListas());
    Relaciona([&] {
        Escolhe(1);  // chosen, but "<==>" never pressed
        Ok();
    });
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
    EXPECT_EQ(Dados().Listas().ListaPRelacionados.Tamanho(), 1u);
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_TRUE(Detalhes().isVisible());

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
        const QPoint peru = Lista()->visualItemRect(Lista()->item(3)).center();
        teste::DuploClique(Lista()->viewport(), peru);
        EXPECT_EQ(Relacao().RelacaoMontada(), "Deutschland <--> PERU");
        EXPECT_EQ(RelacaoMostrada(), QStringLiteral("Deutschland <--> PERU"));
        Cancela();
    });
}

TEST_F(RelacaoTeste, AsksForARelationAndGivesTheOneConfirmedWithOk) {
    struct Caso {
        const char* nome;
        std::function<void()> noDialogo;
        std::optional<std::string> resposta;
    } casos[] = {
        {"the last relation built, confirmed",
         [this] {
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
    Abre(ArquivoCsv("vendas.csv", {teste::LinhaCsv({{19, "Deutsches Reich"}}), teste::LinhaCsv(),
                                   teste::LinhaCsv({{19, "Deutsches Reich"}, {16, "XX"}}),
                                   teste::LinhaCsv({{19, "Deutsches Reich"}})}));
    ASSERT_EQ(Dados().TotalErros(), 4);
    caixas.caixas.clear();

    AoAbrir quandoAbrirDetalhes(&Detalhes(), [&] {
        Relaciona([&] {
            Escolhe(3);
            Relacionar();
            Escolhe(1);
            Relacionar();
            Ok();
        });
    });
    Detalhes().MostraRegistro(1);
    ASSERT_TRUE(quandoAbrirDetalhes.Executou());

    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados).back(),
              "Deutsches Reich <--> ALEMANHA");
    EXPECT_EQ(Dados().Listas().ListaPRelacionados.Tamanho(), 2u);
    EXPECT_EQ(caixas.Textos(),
              std::vector<QString>{Q("Relacionamento incluso com sucesso!\r\rA validação do "
                                     "arquivo será refeita."_cp)});
    EXPECT_FALSE(Detalhes().isVisible());
    // Every record now shows the official name, and only the state code is left wrong.
    for (const std::int64_t registro : {1, 3, 4}) {
        EXPECT_EQ(Dados().Registros().Celula(kColunaPais, registro), "ALEMANHA") << registro;
    }
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(Dados().Erros().Codigo(1), kErroUfNaoEncontrada);

    Reinicia();
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados).back(),
              "Deutsches Reich <--> ALEMANHA");
}

}  // namespace
}  // namespace quenvara
