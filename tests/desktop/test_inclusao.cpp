// Adding a brand, kind, model or calibre from the details window, and the revalidation that
// follows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "apoio/Programa.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/TextoQt.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::AoAbrir;
using teste::Q;

// Each test opens a CSV file with a value that a reference list lacks, presses the details
// window's button for adding it and follows what comes next. On acceptance the entry goes to the
// end of its list, the lists are saved, a success box appears and the file is read and validated
// again. The tests stop that chain at different points: at the question, at the save and at the
// second reading. Message boxes are recorded in `caixas`, which is cleared after the opening so
// that indexes 0 and 1 are the question and its outcome.
class Inclusao : public teste::ProgramaTeste {
  protected:
    QPushButton* Botao(CorrecaoErro correcao) { return Detalhes().BotaoDaCorrecao(correcao); }

    // Opens the details of record `registro` modally, as a double-click does, and presses the
    // button of `correcao` in it. True when the window was shown.
    bool PressionaNosDetalhes(std::int64_t registro, CorrecaoErro correcao) {
        // The hook must exist before MostraRegistro is called: a modal showing returns only once
        // the window has closed, so the click has to come from inside it.
        AoAbrir quandoAbrir(&Detalhes(), [&] { Botao(correcao)->click(); });
        Detalhes().MostraRegistro(registro);
        return quandoAbrir.Executou();
    }

    std::int64_t ErrosComCodigo(int codigo) {
        std::int64_t quantos = 0;
        // Error rows count from 1 up to and including QtdErros(). Each comparison adds 1 or 0 to
        // the total.
        for (std::int64_t linha = 1; linha <= Dados().Erros().QtdErros(); ++linha)
            quantos += Dados().Erros().Codigo(linha) == codigo;
        return quantos;
    }
};

TEST_F(Inclusao, AnsweringNoChangesNothing) {
    Abre(ArquivoCsv("vendas.csv", {teste::LinhaCsv({{3, "MARCA NOVA"}})}));
    // The bytes of the saved lists are kept, to show later that a refusal does not even rewrite
    // them differently.
    const std::string listasAntes = teste::LeArquivo(CaminhoListas());
    caixas.caixas.clear();
    caixas.respostas = {QMessageBox::No};

    // AbreRegistro rather than the modal showing: the window has to remain open after the answer
    // for the checks below.
    Detalhes().AbreRegistro(1);
    Botao(CorrecaoErro::IncluiMarca)->click();

    // One box means that the question was asked and neither success nor error was announced.
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Inclusão de Marca"));
    EXPECT_EQ(caixas.caixas[0].texto,
              Q("Apenas inclua uma Marca após \rter certeza que ela realmente é nova.\r\rTem "
                "certeza que deseja incluir a Marca 'MARCA NOVA'?"_cp));
    EXPECT_EQ(caixas.caixas[0].icone, QMessageBox::NoIcon);
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaMarcas),
              teste::Entradas(teste::ListasTeste().ListaMarcas));
    EXPECT_EQ(teste::LeArquivo(CaminhoListas()), listasAntes);
    EXPECT_TRUE(Detalhes().isVisible());
    // The button stays, so the user can still add the brand after having refused once.
    EXPECT_FALSE(Botao(CorrecaoErro::IncluiMarca)->isHidden());
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(Dados().Registros().QtdRegistros(), 1);
    // This fixture does not hide the window by itself, so a test that leaves it open closes it
    // here.
    Detalhes().hide();
}

TEST_F(Inclusao, ABrandSharedByRecordsIsAddedSavedAndTheFileValidatedAgain) {
    // Records 1, 3 and 4 share the unknown brand and record 3 has an unknown model too: 3 + 1 = 4
    // errors.
    Abre(ArquivoCsv("vendas.csv", {teste::LinhaCsv({{3, "MARCA 2000"}}), teste::LinhaCsv(),
                                   teste::LinhaCsv({{3, "MARCA 2000"}, {5, "OUTRO"}}),
                                   teste::LinhaCsv({{3, "MARCA 2000"}})}));
    ASSERT_EQ(ErrosComCodigo(kErroMarcaNaoEncontrada), 3);
    ASSERT_EQ(Dados().TotalErros(), 4);
    caixas.caixas.clear();

    // Pressed from record 3, to show that the addition also clears the same fault in records 1 and
    // 4. No answer was queued, and the question counts as accepted.
    ASSERT_TRUE(PressionaNosDetalhes(3, CorrecaoErro::IncluiMarca));

    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[1].legenda, QStringLiteral("Quenvara"));
    EXPECT_EQ(caixas.caixas[1].texto,
              Q("Marca inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp));
    EXPECT_FALSE(Detalhes().isVisible());
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaMarcas).back(), "MARCA 2000");
    EXPECT_EQ(ErrosComCodigo(kErroMarcaNaoEncontrada), 0);
    // The model of record 3 is still unknown, so one error is left, and that keeps "Verificar" in
    // front.
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("1"));
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("4"));
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    EXPECT_TRUE(Dados().ArquivoAberto());

    // The new entry is in "Listas.lst": a new start finds it at the end of its list.
    caixas.caixas.clear();
    Reinicia();
    EXPECT_TRUE(caixas.caixas.empty());
    // The expected list is the test's own plus one entry, so a lost, repeated or reordered entry
    // would show as well.
    std::vector<std::string> esperadas = teste::Entradas(teste::ListasTeste().ListaMarcas);
    esperadas.push_back("MARCA 2000");
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaMarcas), esperadas);
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPaises),
              teste::Entradas(teste::ListasTeste().ListaPaises));
}

TEST_F(Inclusao, EachKindOfEntryGoesToItsListWithItsOwnWords) {
    // `lista` points to a member of ListasReferencia, so one loop can read whichever list the case
    // changes, after the change. The wording is whole in each case because the Portuguese gender
    // differs between "uma Marca" and "um Modelo".
    struct Caso {
        CorrecaoErro botao;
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
    // The program is not restarted between cases, so entries added earlier stay. Each case uses
    // another list and column, which keeps them from affecting one another.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        Abre(ArquivoCsv("vendas.csv",
                        {teste::LinhaCsv(), teste::LinhaCsv({{caso.coluna, "Valor Novo"}})}));
        ASSERT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
        caixas.caixas.clear();
        // Record 2 holds the fault; record 1 is valid and shows that its place in the file does
        // not matter.
        ASSERT_TRUE(PressionaNosDetalhes(2, caso.botao));
        ASSERT_EQ(caixas.caixas.size(), 2u);
        EXPECT_EQ(caixas.caixas[0].legenda, Q(caso.legenda));
        EXPECT_EQ(caixas.caixas[0].texto, Q(caso.pergunta));
        EXPECT_EQ(caixas.caixas[0].botoes, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(caixas.caixas[1].texto, Q(caso.sucesso));
        // The value keeps its small letters in the list, just as it was typed in the file.
        EXPECT_EQ(teste::Entradas(Dados().Listas().*caso.lista).back(), "Valor Novo");
        // That was the file's last fault.
        EXPECT_EQ(Dados().TotalErros(), 0);
        EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
        EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("2"));
        // With no error left after the second validation "Abrir" comes forward, whereas the file
        // had first opened on "Verificar".
        EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
    }
}

TEST_F(Inclusao, WhenTheListsCannotBeSavedTheErrorIsShownAndNothingElseRuns) {
    Abre(ArquivoCsv("vendas.csv", {teste::LinhaCsv({{6, "CALIBRE NOVO"}})}));
    caixas.caixas.clear();
    // The program's folder is gone, and a file stands in its place.
    fs::remove_all(PastaPrograma());
    // With a plain file at the folder's path, nothing can be created below that path, so the save
    // fails.
    teste::EscreveArquivo(PastaPrograma(), "não é uma pasta"_cp);

    Detalhes().AbreRegistro(1);
    Botao(CorrecaoErro::IncluiCalibre)->click();

    // The question and then the error, with no success box after them.
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[1].icone, QMessageBox::Critical);
    EXPECT_TRUE(Detalhes().isVisible());
    // The entry reaches the list in memory before the save and is not taken back when the save
    // fails.
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaCalibres).back(), "CALIBRE NOVO");
    // Still 1 although the list now has the value: the validation did not run again.
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(Dados().Registros().QtdRegistros(), 1);
    Detalhes().hide();
}

TEST_F(Inclusao, WhenTheFileIsGoneTheGridsStayEmptyAndAbrirComesForward) {
    const fs::path csv = ArquivoCsv("vendas.csv", {teste::LinhaCsv({{4, "ESPECIE NOVA"}})});
    Abre(csv);
    // Removed only after the first reading, so the failure falls on the second one, when the entry
    // has already been added.
    fs::remove(csv);
    caixas.caixas.clear();
    ASSERT_TRUE(PressionaNosDetalhes(1, CorrecaoErro::IncluiEspecie));
    // The question's text is taken from the recording itself, its wording being checked elsewhere;
    // this comparison fixes the number of boxes, their order and the last two texts.
    EXPECT_EQ(caixas.Textos(),
              (std::vector<QString>{caixas.caixas.at(0).texto,
                                    Q("Espécie inclusa com sucesso!\r\rA validação do arquivo "
                                      "será refeita."_cp),
                                    QStringLiteral("Arquivo inexistente.")}));
    // The earlier record is not kept when the file cannot be read again.
    EXPECT_EQ(Dados().Registros().QtdRegistros(), 0);
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("0"));
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
}

}  // namespace
}  // namespace quenvara
