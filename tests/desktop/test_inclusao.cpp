// Fixing a faulty list value, the two ways the user has: in the details window opened from the
// record grid ("+" beside a brand, kind, model or calibre, "<->" beside a country), and on the
// "Resumo" page for a whole group ("&Incluir na lista", "&Relacionar país"). Every case runs
// both ways; what follows the fix (the question, the lists saved, the revalidation, the page
// the user is left on) must be the same.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

#include "apoio/Programa.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/TextoQt.h"
#include "review/TextosCorrecao.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::AoAbrir;
using teste::Clica;
using teste::LinhaCsv;
using teste::Q;

enum class Caminho { Detalhes, Resumo };

std::string NomeDoCaminho(const ::testing::TestParamInfo<Caminho>& info) {
    return info.param == Caminho::Detalhes ? "FromTheDetailsWindow" : "FromTheSummaryPage";
}
void PrintTo(Caminho caminho, std::ostream* saida) {
    *saida << (caminho == Caminho::Detalhes ? "the details window" : "the summary page");
}

class Inclusao : public teste::ProgramaTeste, public ::testing::WithParamInterface<Caminho> {
  protected:
    // The page the user makes the fix from, and is left on while errors remain.
    QString PaginaDoCaminho() const {
        return GetParam() == Caminho::Detalhes ? QStringLiteral("Verificar")
                                               : QStringLiteral("Resumo");
    }

    // The values of the "Resumo" page's groups, as its grid shows them.
    std::vector<QString> ValoresResumo() {
        std::vector<QString> valores;
        const QAbstractItemModel* modelo = Resumo().Grade()->model();
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            valores.push_back(modelo->index(linha, 1).data().toString());
        return valores;
    }

    // Presses the button of `correcao` for the faulty `valor` of record `registro`, the way of
    // the test. From the details window: the record's row double-clicked in the record grid,
    // then the button beside the value clicked; the window, when the fix left it open, is
    // closed with "&Fechar" (what it showed is kept in detalhesAbertos and botaoMostrado).
    // From the summary page: its tab, then the value's group, then the page's button clicked.
    // `noDialogo` answers the relation dialog when the fix opens it.
    void Corrige(std::int64_t registro, const QString& valor, CorrecaoErro correcao,
                 const std::function<void()>& noDialogo = {}) {
        std::optional<AoAbrir> quandoAbrirRelacao;
        if (noDialogo) quandoAbrirRelacao.emplace(&Relacao(), noDialogo);
        if (GetParam() == Caminho::Detalhes) {
            if (PaginaMostrada() != QStringLiteral("Verificar"))
                ClicaPagina(Principal().PaginaVerificar());
            AoAbrir quandoAbrir(&Detalhes(), [&] {
                EXPECT_EQ(Q(Detalhes().Valor(ColunaDaCorrecao(correcao))), valor);
                Clica(Detalhes().BotaoDaCorrecao(correcao));
                detalhesAbertos = Detalhes().isVisible();
                botaoMostrado = !Detalhes().BotaoDaCorrecao(correcao)->isHidden();
                if (detalhesAbertos) Clica(Detalhes().BotaoFechar());
            });
            teste::DuploCliqueLinha(Principal().GradeRegistros(), static_cast<int>(registro - 1));
            ASSERT_TRUE(quandoAbrir.Executou());
            EXPECT_EQ(Detalhes().RegistroMostrado(), registro);
        } else {
            ClicaPagina(Resumo().Pagina());
            const std::vector<QString> valores = ValoresResumo();
            const auto grupo = std::find(valores.begin(), valores.end(), valor);
            ASSERT_NE(grupo, valores.end()) << valor.toStdString();
            teste::ClicaLinha(Resumo().Grade(), static_cast<int>(grupo - valores.begin()));
            Clica(correcao == CorrecaoErro::RelacionaPais ? Resumo().BotaoRelacionar()
                                                          : Resumo().BotaoIncluir());
        }
        if (quandoAbrirRelacao) {
            EXPECT_TRUE(quandoAbrirRelacao->Executou());
        }
    }

    // The record column whose value a fix adds or relates.
    static int ColunaDaCorrecao(CorrecaoErro correcao) {
        if (correcao == CorrecaoErro::RelacionaPais) return kColunaPais;
        return InclusaoDaCorrecao(correcao)->coluna;
    }

    std::int64_t ErrosComCodigo(int codigo) {
        std::int64_t quantos = 0;
        for (std::int64_t linha = 1; linha <= Dados().Erros().QtdErros(); ++linha)
            quantos += Dados().Erros().Codigo(linha) == codigo;
        return quantos;
    }
    std::int64_t ErrosComValor(std::string_view valor) {
        std::int64_t quantos = 0;
        for (std::int64_t linha = 1; linha <= Dados().Erros().QtdErros(); ++linha)
            quantos += Dados().Erros().Valor(linha) == valor;
        return quantos;
    }

    void TearDown() override {
        Relacao().hide();
        Detalhes().hide();
    }

    // Whether the details window was still open after the fix, its button still shown.
    bool detalhesAbertos = false;
    bool botaoMostrado = false;
};

TEST_P(Inclusao, AnsweringNoChangesNothing) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "MARCA NOVA"}}), LinhaCsv({{16, "XX"}}),
                                   LinhaCsv({{3, "MARCA NOVA"}})}));
    ASSERT_EQ(ErrosComValor("MARCA NOVA"), 2);
    const std::string listasAntes = teste::LeArquivo(CaminhoListas());
    caixas.caixas.clear();
    caixas.respostas = {QMessageBox::No};

    Corrige(3, QStringLiteral("MARCA NOVA"), CorrecaoErro::IncluiMarca);

    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Inclusão de Marca"));
    EXPECT_EQ(caixas.caixas[0].texto,
              Q("Apenas inclua uma Marca após \rter certeza que ela realmente é nova.\r\rTem "
                "certeza que deseja incluir a Marca 'MARCA NOVA'?"_cp));
    EXPECT_EQ(caixas.caixas[0].botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(caixas.caixas[0].icone, QMessageBox::NoIcon);
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaMarcas),
              teste::Entradas(teste::ListasTeste().ListaMarcas));
    EXPECT_EQ(teste::LeArquivo(CaminhoListas()), listasAntes);
    EXPECT_EQ(ErrosComValor("MARCA NOVA"), 2);
    EXPECT_EQ(Dados().TotalErros(), 3);
    EXPECT_EQ(Dados().Registros().QtdRegistros(), 3);
    EXPECT_EQ(PaginaMostrada(), PaginaDoCaminho());
    if (GetParam() == Caminho::Detalhes) {
        // The window stays open with its button, for another try.
        EXPECT_TRUE(detalhesAbertos);
        EXPECT_TRUE(botaoMostrado);
    }
}

TEST_P(Inclusao, AValueSharedByRecordsIsAddedOnceSavedAndTheFileValidatedAgain) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "MARCA NOVA"}}), LinhaCsv({{16, "XX"}}),
                                   LinhaCsv({{3, "MARCA NOVA"}, {5, "X1"}}),
                                   LinhaCsv({{3, "MARCA NOVA"}}), LinhaCsv()}));
    ASSERT_EQ(ErrosComCodigo(kErroMarcaNaoEncontrada), 3);
    ASSERT_EQ(Dados().TotalErros(), 5);
    caixas.caixas.clear();
    caixas.respostas = {QMessageBox::Yes};

    // Record 3 has two faults: the brand is the one fixed.
    Corrige(3, QStringLiteral("MARCA NOVA"), CorrecaoErro::IncluiMarca);

    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[1].legenda, QStringLiteral("Quenvara"));
    EXPECT_EQ(caixas.caixas[1].texto,
              Q("Marca inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp));
    EXPECT_FALSE(detalhesAbertos);
    EXPECT_FALSE(Detalhes().isVisible());
    std::vector<std::string> marcas = teste::Entradas(teste::ListasTeste().ListaMarcas);
    marcas.push_back("MARCA NOVA");
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaMarcas), marcas);  // added once, at the end
    EXPECT_EQ(ErrosComCodigo(kErroMarcaNaoEncontrada), 0);
    EXPECT_EQ(ErrosComValor("MARCA NOVA"), 0);
    EXPECT_EQ(Dados().TotalErros(), 2);
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("2"));
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("5"));
    EXPECT_TRUE(Dados().ArquivoAberto());
    // Back where the user was, with what is left.
    EXPECT_EQ(PaginaMostrada(), PaginaDoCaminho());
    ClicaPagina(Resumo().Pagina());
    EXPECT_EQ(ValoresResumo(), (std::vector<QString>{QStringLiteral("XX"), QStringLiteral("X1")}));

    // The new entry is in "Listas.lst": a new start finds it at the end of its list, and the
    // other lists as they were.
    caixas.caixas.clear();
    Reinicia();
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaMarcas), marcas);
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPaises),
              teste::Entradas(teste::ListasTeste().ListaPaises));
}

TEST_P(Inclusao, EachKindOfEntryGoesToItsListWithItsOwnWords) {
    struct Caso {
        CorrecaoErro correcao;
        int coluna;
        ListaTextos ListasReferencia::*lista;
        std::string_view legenda;
        std::string_view pergunta;
        std::string_view sucesso;
    } casos[] = {
        {CorrecaoErro::IncluiMarca, kColunaMarca, &ListasReferencia::ListaMarcas,
         "Inclusão de Marca"_cp,
         "Apenas inclua uma Marca após \rter certeza que ela realmente é nova.\r\rTem certeza "
         "que deseja incluir a Marca 'Valor Novo'?"_cp,
         "Marca inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp},
        {CorrecaoErro::IncluiEspecie, kColunaEspecie, &ListasReferencia::ListaEspecies,
         "Inclusão de Espécie"_cp,
         "Apenas inclua uma Espécie após \rter certeza que ela realmente é nova.\r\rTem certeza "
         "que deseja incluir a Espécie 'Valor Novo'?"_cp,
         "Espécie inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp},
        {CorrecaoErro::IncluiModelo, kColunaModelo, &ListasReferencia::ListaModelos,
         "Inclusão de Modelo"_cp,
         "Apenas inclua um Modelo após \rter certeza que ele realmente é novo.\r\rTem certeza "
         "que deseja incluir o Modelo 'Valor Novo'?"_cp,
         "Modelo incluso com sucesso!\r\rA validação do arquivo será refeita."_cp},
        {CorrecaoErro::IncluiCalibre, kColunaCalibre, &ListasReferencia::ListaCalibres,
         "Inclusão de Calibre"_cp,
         "Apenas inclua um Calibre após \rter certeza que ele realmente é novo.\r\rTem certeza "
         "que deseja incluir o Calibre 'Valor Novo'?"_cp,
         "Calibre incluso com sucesso!\r\rA validação do arquivo será refeita."_cp},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        Abre(ArquivoCsv("vendas.csv", {LinhaCsv(), LinhaCsv({{caso.coluna, "Valor Novo"}})}));
        ASSERT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
        caixas.caixas.clear();
        Corrige(2, QStringLiteral("Valor Novo"), caso.correcao);
        ASSERT_EQ(caixas.caixas.size(), 2u);
        EXPECT_EQ(caixas.caixas[0].legenda, Q(caso.legenda));
        EXPECT_EQ(caixas.caixas[0].texto, Q(caso.pergunta));
        EXPECT_EQ(caixas.caixas[0].botoes, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(caixas.caixas[1].texto, Q(caso.sucesso));
        EXPECT_EQ(teste::Entradas(Dados().Listas().*caso.lista).back(), "Valor Novo");
        // That was the file's last fault: the "Abrir" page comes forward.
        EXPECT_EQ(Dados().TotalErros(), 0);
        EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
        EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("2"));
        EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
    }
}

TEST_P(Inclusao, ACountryNameIsRelatedOnlyOnceTheUserConfirmsARelation) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{19, "ALEMANIA"}}), LinhaCsv({{3, "GLOKC"}}),
                                   LinhaCsv({{19, "ALEMANIA"}})}));
    caixas.caixas.clear();
    const std::string listasAntes = teste::LeArquivo(CaminhoListas());

    // Cancelled, the dialog adds nothing.
    Corrige(3, QStringLiteral("ALEMANIA"), CorrecaoErro::RelacionaPais, [&] {
        EXPECT_EQ(Relacao().EditNomeUtilizado()->text(), QStringLiteral("ALEMANIA"));
        teste::ClicaItem(Relacao().ListaNomesOficiais(), 1);
        Clica(Relacao().BotaoRelacionar());
        Clica(Relacao().BotaoCancelar());
    });
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados),
              teste::Entradas(teste::ListasTeste().ListaPRelacionados));
    EXPECT_EQ(teste::LeArquivo(CaminhoListas()), listasAntes);
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(Dados().TotalErros(), 3);
    EXPECT_EQ(PaginaMostrada(), PaginaDoCaminho());

    Corrige(3, QStringLiteral("ALEMANIA"), CorrecaoErro::RelacionaPais, [&] {
        teste::ClicaItem(Relacao().ListaNomesOficiais(), 1);  // ALEMANHA
        Clica(Relacao().BotaoRelacionar());
        Clica(Relacao().BotaoOk());
    });
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados).back(),
              "ALEMANIA <--> ALEMANHA");
    EXPECT_EQ(Dados().Listas().ListaPRelacionados.Tamanho(), 2u);
    EXPECT_EQ(caixas.Textos(),
              std::vector<QString>{Q(TextosDaCorrecao(CorrecaoErro::RelacionaPais).sucesso)});
    EXPECT_FALSE(Detalhes().isVisible());
    // Both records show the official name; only the brand is left.
    EXPECT_EQ(Dados().Registros().Celula(kColunaPais, 1), "ALEMANHA");
    EXPECT_EQ(Dados().Registros().Celula(kColunaPais, 3), "ALEMANHA");
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(PaginaMostrada(), PaginaDoCaminho());
    ClicaPagina(Resumo().Pagina());
    EXPECT_EQ(ValoresResumo(), std::vector<QString>{QStringLiteral("GLOKC")});

    Reinicia();
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados).back(),
              "ALEMANIA <--> ALEMANHA");
}

TEST_P(Inclusao, AValueNoRecordCouldHoldIsRefusedBeforeTheQuestion) {
    // A tab inside the brand; a country name holding the separator of a relation.
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "TAU\tRUS"}, {19, "FOO <--> BAR"}})}));
    const std::string listasAntes = teste::LeArquivo(CaminhoListas());
    for (const CorrecaoErro correcao : {CorrecaoErro::IncluiMarca, CorrecaoErro::RelacionaPais}) {
        SCOPED_TRACE(static_cast<int>(correcao));
        caixas.caixas.clear();
        caixas.respostas = {QMessageBox::No};
        Corrige(1,
                correcao == CorrecaoErro::RelacionaPais ? QStringLiteral("FOO <--> BAR")
                                                        : QStringLiteral("TAU\tRUS"),
                correcao);
        ASSERT_EQ(caixas.caixas.size(), 1u);
        EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Quenvara"));
        EXPECT_TRUE(caixas.caixas[0].texto.contains(correcao == CorrecaoErro::RelacionaPais
                                                        ? QStringLiteral("\" <--> \"")
                                                        : QStringLiteral("caractere de controle")))
            << caixas.caixas[0].texto.toStdString();
        // The details window stays open on the record, the value still to be fixed.
        if (GetParam() == Caminho::Detalhes) {
            EXPECT_TRUE(detalhesAbertos);
        }
    }
    EXPECT_EQ(teste::LeArquivo(CaminhoListas()), listasAntes);
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaMarcas),
              teste::Entradas(teste::ListasTeste().ListaMarcas));
}

TEST_P(Inclusao, WhenTheListsCannotBeSavedTheErrorIsShownAndNothingElseRuns) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{6, "CALIBRE NOVO"}})}));
    caixas.caixas.clear();
    caixas.respostas = {QMessageBox::Yes};
    // The program's folder is gone, and a file stands in its place.
    fs::remove_all(PastaPrograma());
    teste::EscreveArquivo(PastaPrograma(), "não é uma pasta"_cp);

    Corrige(1, QStringLiteral("CALIBRE NOVO"), CorrecaoErro::IncluiCalibre);

    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[1].icone, QMessageBox::Critical);
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaCalibres).back(), "CALIBRE NOVO");
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(Dados().Registros().QtdRegistros(), 1);
    EXPECT_EQ(PaginaMostrada(), PaginaDoCaminho());
    if (GetParam() == Caminho::Detalhes) {
        EXPECT_TRUE(detalhesAbertos);
    }
    ClicaPagina(Resumo().Pagina());
    EXPECT_EQ(ValoresResumo(), std::vector<QString>{QStringLiteral("CALIBRE NOVO")});
}

TEST_P(Inclusao, WhenTheFileIsGoneTheGridsStayEmptyAndAbrirComesForward) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{4, "ESPECIE NOVA"}})});
    Abre(csv);
    fs::remove(csv);
    caixas.caixas.clear();
    caixas.respostas = {QMessageBox::Yes};
    Corrige(1, QStringLiteral("ESPECIE NOVA"), CorrecaoErro::IncluiEspecie);
    EXPECT_EQ(caixas.Textos(),
              (std::vector<QString>{caixas.caixas.at(0).texto,
                                    Q("Espécie inclusa com sucesso!\r\rA validação do arquivo "
                                      "será refeita."_cp),
                                    QStringLiteral("Arquivo inexistente.\n") + QDeCaminho(csv)}));
    EXPECT_EQ(Dados().Registros().QtdRegistros(), 0);
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("0"));
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
}

INSTANTIATE_TEST_SUITE_P(DuasManeiras, Inclusao,
                         ::testing::Values(Caminho::Detalhes, Caminho::Resumo), NomeDoCaminho);

}  // namespace
}  // namespace quenvara
