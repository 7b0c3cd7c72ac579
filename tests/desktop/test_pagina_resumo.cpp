// The main window's "Resumo" page: the errors grouped by value, kept current, a group's first
// record opened in the details window, and the fix of a whole group from the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "apoio/Programa.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/TextoQt.h"
#include "lists/ArquivoListas.h"
#include "review/TextosCorrecao.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::AoAbrir;
using teste::LinhaCsv;
using teste::Q;

// A list's entries, and its last one.
std::vector<std::string> Entradas(const ListaTextos& lista) {
    // The entries are copied into strings of their own, so a result can still be compared after
    // the list changes or the program is started again.
    std::vector<std::string> entradas;
    for (std::size_t i = 0; i < lista.Tamanho(); ++i)
        entradas.emplace_back(lista.Entrada(i));
    return entradas;
}
std::string Ultima(const ListaTextos& lista) {
    // An empty list gives an empty string, because Tamanho() - 1 would then be no valid index.
    return lista.Tamanho() ? std::string(lista.Entrada(lista.Tamanho() - 1)) : std::string();
}

// A test loads a CSV, brings the page to the front, picks a group with Escolhe() and presses a
// button. The outcome is read from the grid, from the data in Dados() and from the boxes in
// caixas. The controls are fetched from the page at each call instead of being kept in fields.
class PaginaResumoTeste : public teste::ProgramaTeste {
  protected:
    QTableView* Grade() { return Resumo().Grade(); }
    QPushButton* Detalhar() { return Resumo().BotaoDetalhes(); }
    QPushButton* Incluir() { return Resumo().BotaoIncluir(); }
    QPushButton* Relacionar() { return Resumo().BotaoRelacionar(); }
    // Needed after a load, since a file with errors brings "Verificar" to the front.
    void MostraResumo() { Paginas()->setCurrentWidget(Resumo().Pagina()); }

    // The grid's rows as the user reads them, cell by cell.
    std::vector<std::vector<QString>> Linhas() {
        // Reads the model's display text, so the order is the one shown: column 0 is the error, 1
        // the value, 2 the records and 3 the suggestions. The tests use [row][1] to tell which
        // group stands where.
        std::vector<std::vector<QString>> linhas;
        QAbstractItemModel* modelo = Grade()->model();
        for (int linha = 0; linha < modelo->rowCount(); ++linha) {
            std::vector<QString> celulas;
            for (int coluna = 0; coluna < modelo->columnCount(); ++coluna)
                celulas.push_back(modelo->index(linha, coluna).data().toString());
            linhas.push_back(celulas);
        }
        return linhas;
    }
    // Rows count from 0. The row becomes the current one and replaces the earlier selection, as a
    // user's click would do; the page's buttons act on it.
    void Escolhe(int linha) {
        Grade()->selectionModel()->setCurrentIndex(
            Grade()->model()->index(linha, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Four records: a brand in small letters twice, an unknown country, a misspelt brand.
    void AbreQuatroRegistros() {
        // The map replaces single fields of a valid line: 3 is the brand and 19 the country. This
        // gives four errors in three groups: "taurus" in records 1 and 2, "ALEMANIA" in 3, "GLOKC"
        // in 4.
        Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}}), LinhaCsv({{3, "taurus"}}),
                                       LinhaCsv({{19, "ALEMANIA"}}), LinhaCsv({{3, "GLOKC"}})}));
        caixas.caixas.clear();
    }

    // Counts error by error, not group by group: a value wrong in three records gives 3. Rows of
    // the error table run from 1 to QtdErros() inclusive.
    std::int64_t ErrosComValor(std::string_view valor) {
        std::int64_t quantos = 0;
        for (std::int64_t linha = 1; linha <= Dados().Erros().QtdErros(); ++linha)
            quantos += Dados().Erros().Valor(linha) == valor;
        return quantos;
    }

    // gtest runs this also when an ASSERT ends a test early, so neither dialog stays visible after
    // a failed test.
    void TearDown() override {
        Relacao().hide();
        Detalhes().hide();
    }
};

TEST_F(PaginaResumoTeste, IsAThirdPageAfterTheTwoOthers) {
    // An ASSERT, because widget(2) below would be null with fewer pages.
    ASSERT_EQ(Paginas()->count(), 3);
    EXPECT_EQ(Paginas()->tabText(0), QStringLiteral("Abrir"));
    EXPECT_EQ(Paginas()->tabText(1), QStringLiteral("Verificar"));
    EXPECT_EQ(Paginas()->tabText(2), QStringLiteral("Resumo"));
    EXPECT_EQ(Paginas()->widget(2)->objectName(), QStringLiteral("TabSheet3"));
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));

    EXPECT_EQ(Controle<QGroupBox>("GroupBoxResumo")->title(),
              QStringLiteral("Erros agrupados por valor"));
    QAbstractItemModel* modelo = Grade()->model();
    ASSERT_EQ(modelo->columnCount(), 4);
    std::vector<QString> cabecalhos;
    for (int coluna = 0; coluna < 4; ++coluna)
        cabecalhos.push_back(modelo->headerData(coluna, Qt::Horizontal).toString());
    EXPECT_EQ(cabecalhos,
              (std::vector<QString>{QStringLiteral("Erro"), QStringLiteral("Valor"),
                                    QStringLiteral("Registros"), QStringLiteral("Sugestões")}));
    EXPECT_EQ(Grade()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Grade()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(Detalhar()->text(), QStringLiteral("&Detalhes"));
    EXPECT_EQ(Incluir()->text(), QStringLiteral("&Incluir na lista"));
    EXPECT_EQ(Relacionar()->text(), QStringLiteral("&Relacionar país"));
    // The page's controls are the form's.
    EXPECT_EQ(Grade(), Controle("GridResumo"));
    // These compare pointers: the page must hand out the very widgets found by name in the form,
    // not others with the same text.
    EXPECT_EQ(Detalhar(), Controle("BT_Resumo_Detalhes"));
    EXPECT_EQ(Incluir(), Controle("BT_Resumo_Incluir"));
    EXPECT_EQ(Relacionar(), Controle("BT_Resumo_Relacionar"));
    EXPECT_EQ(Resumo().RotuloTotais(), Controle("LabelGruposResumo"));
    // Every control of the page lies inside the page, as the window shows it.
    Principal().show();
    MostraResumo();
    // Lets the pending show and layout events run, so that the geometries read below are the ones
    // on screen.
    QApplication::processEvents();
    const QRect pagina = Resumo().Pagina()->rect();
    for (const char* nome : {"GroupBoxResumo"}) {
        EXPECT_TRUE(pagina.contains(Controle(nome)->geometry())) << nome;
    }
    // The grid and the buttons are placed inside the group box, so their geometry is checked
    // against its rect and not against the page's.
    const QRect grupo = Controle("GroupBoxResumo")->rect();
    for (const char* nome :
         {"GridResumo", "BT_Resumo_Detalhes", "BT_Resumo_Incluir", "BT_Resumo_Relacionar"}) {
        EXPECT_TRUE(grupo.contains(Controle(nome)->geometry())) << nome;
    }
    Principal().hide();
}

TEST_F(PaginaResumoTeste, ShowsTheGroupsOfTheLoadLargestFirst) {
    AbreQuatroRegistros();
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    MostraResumo();
    // The largest group comes first, and groups of equal size follow their first record:
    // "ALEMANIA" (record 3) stands before "GLOKC" (record 4). A value that differs from a list
    // entry only in its letter case has that entry suggested with the remark that it is already
    // there.
    EXPECT_EQ(Linhas(),
              (std::vector<std::vector<QString>>{
                  {QStringLiteral("A Marca 'taurus' não foi encontrada na listagem"),
                   QStringLiteral("taurus"), QStringLiteral("2 (1, 2)"),
                   QStringLiteral("TAURUS (já está na lista)")},
                  {QStringLiteral("O país 'ALEMANIA' não foi encontrado na listagem"),
                   QStringLiteral("ALEMANIA"), QStringLiteral("1 (3)"), QStringLiteral("ALEMANHA")},
                  {QStringLiteral("A Marca 'GLOKC' não foi encontrada na listagem"),
                   QStringLiteral("GLOKC"), QStringLiteral("1 (4)"), QStringLiteral("GLOCK")},
              }));
    EXPECT_EQ(Resumo().RotuloTotais()->text(), QStringLiteral("4 erros em 3 grupos"));
    // The first group is current without any click, so the buttons have a group to act on as soon
    // as the page is seen.
    EXPECT_EQ(Grade()->currentIndex().row(), 0);
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(PaginaResumoTeste, ARecordsCellShowsTheFirstFiveNumbersAndTheHintMore) {
    // Seven records with the same unknown value make one group; the cell gives the count and five
    // numbers, then an ellipsis, and the hint lists all seven.
    std::vector<std::string> linhas(7, LinhaCsv({{6, "9 MM X"}}));
    Abre(ArquivoCsv("vendas.csv", linhas));
    MostraResumo();
    const QModelIndex registros = Grade()->model()->index(0, 2);
    EXPECT_EQ(registros.data().toString(), QStringLiteral("7 (1, 2, 3, 4, 5, …)"));
    EXPECT_EQ(registros.data(Qt::ToolTipRole).toString(),
              QStringLiteral("Registros: 1, 2, 3, 4, 5, 6, 7"));
}

TEST_F(PaginaResumoTeste, IsCurrentAfterEveryLoadAndEveryChangeOfTheTables) {
    MostraResumo();
    // Before any load the page is empty and says so in words instead of showing a zero count.
    EXPECT_EQ(Grade()->model()->rowCount(), 0);
    EXPECT_EQ(Resumo().RotuloTotais()->text(), QStringLiteral("Nenhum erro."));

    AbreQuatroRegistros();
    MostraResumo();
    EXPECT_EQ(Grade()->model()->rowCount(), 3);

    // Another file: the page shows its groups when it is seen again.
    Abre(ArquivoCsv("outro.csv", {LinhaCsv({{16, "XX"}})}));
    MostraResumo();
    ASSERT_EQ(Grade()->model()->rowCount(), 1);
    EXPECT_EQ(Linhas()[0][1], QStringLiteral("XX"));

    // While the page is in front, a change of the tables shows at once.
    Principal().LimpaGrades();
    // Clearing the tables does not change the page, so the empty grid comes from a refresh in
    // place and not from showing the page again.
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Resumo"));
    EXPECT_EQ(Grade()->model()->rowCount(), 0);

    // The revalidation that follows a fix in the details window.
    AbreQuatroRegistros();
    MostraResumo();
    caixas.respostas = {QMessageBox::Yes};
    // Set up before the click on "&Detalhes": the lambda runs when the details window opens and
    // presses the fix there, and the queued Yes answers its question.
    AoAbrir quandoAbrir(&Detalhes(),
                        [&] { Detalhes().BotaoDaCorrecao(CorrecaoErro::IncluiMarca)->click(); });
    Escolhe(2);  // GLOKC, record 4
    Detalhar()->click();
    // Without this check, a window that never opened would show up only as confusing failures
    // further down.
    ASSERT_TRUE(quandoAbrir.Executou());
    EXPECT_EQ(Ultima(Dados().Listas().ListaMarcas), "GLOKC");
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Resumo"));
    // The brand of record 4 is now in the list, so its single error and its group go: 4 errors in
    // 3 groups become 3 in 2.
    EXPECT_EQ(Grade()->model()->rowCount(), 2);
    EXPECT_EQ(Resumo().RotuloTotais()->text(), QStringLiteral("3 erros em 2 grupos"));
}

TEST_F(PaginaResumoTeste, ADoubleClickEnterOrDetalhesOpensTheGroupsFirstRecord) {
    AbreQuatroRegistros();
    MostraResumo();
    Principal().show();
    QApplication::processEvents();

    // visualRect() is in viewport coordinates, so the double-click is sent to the viewport. Row 1
    // is "ALEMANIA", whose only record is 3.
    const QRect segunda = Grade()->visualRect(Grade()->model()->index(1, 0));
    EXPECT_EQ(
        DetalhesAbertosPor([&] { teste::DuploClique(Grade()->viewport(), segunda.center()); }), 3);
    EXPECT_EQ(Grade()->currentIndex().row(), 1);

    // The group of row 0 holds records 1 and 2; the first of them is opened.
    Escolhe(0);
    EXPECT_EQ(DetalhesAbertosPor([&] {
                  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                  QApplication::sendEvent(Grade(), &enter);
              }),
              1);
    Escolhe(2);
    EXPECT_EQ(DetalhesAbertosPor([&] {
                  // Qt has separate key codes for the main Return key and the keypad's Enter, so
                  // both are tried.
                  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
                  QApplication::sendEvent(Grade(), &enter);
              }),
              4);
    // Row 2 is still current, so the button opens the same record 4 as the key did.
    EXPECT_EQ(DetalhesAbertosPor([&] { Detalhar()->click(); }), 4);

    // A double-click below the last row opens nothing.
    const QPoint abaixo(5, Grade()->viewport()->height() - 3);
    // Guards the point chosen 3 pixels above the bottom of the viewport: if the rows reached that
    // far, the double-click would hit one and the check below would mean nothing.
    ASSERT_FALSE(Grade()->indexAt(abaixo).isValid());
    // The result is -1 when no details window opens.
    EXPECT_EQ(DetalhesAbertosPor([&] { teste::DuploClique(Grade()->viewport(), abaixo); }), -1);
    Principal().hide();
}

TEST_F(PaginaResumoTeste, EachGroupOffersTheFixOfItsCode) {
    // Each record has one error of a different kind, so the groups have equal size and keep the
    // record order: row 0 is record 1, row 4 is record 5.
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "MARCA NOVA"}}), LinhaCsv({{19, "ALEMANIA"}}),
                                   LinhaCsv({{16, "XX"}}), LinhaCsv({{4, "ESPECIE NOVA"}}),
                                   LinhaCsv({{9, "39053344700"}})}));
    MostraResumo();
    ASSERT_EQ(Grade()->model()->rowCount(), 5);
    // What the page must show once a row is chosen: the value, which of the two fixes is enabled,
    // and the hint of "&Incluir na lista", empty when that fix is not offered.
    struct Esperado {
        QString valor;
        bool incluir;
        bool relacionar;
        QString dicaIncluir;
    } esperados[] = {
        {QStringLiteral("MARCA NOVA"), true, false,
         Q(TextosDaCorrecao(CorrecaoErro::IncluiMarca).dicaBotao)},
        {QStringLiteral("ALEMANIA"), false, true, QString()},
        {QStringLiteral("XX"), false, false, QString()},
        {QStringLiteral("ESPECIE NOVA"), true, false,
         Q(TextosDaCorrecao(CorrecaoErro::IncluiEspecie).dicaBotao)},
        {QString(), false, false, QString()},  // the CNPJ/CPF: nothing to add to a list
    };
    // The rows are visited in one pass, so a button or a hint left over from the row before would
    // be noticed: the brand's hint must be gone at "ALEMANIA", and the species must bring its own.
    for (int linha = 0; linha < 5; ++linha) {
        Escolhe(linha);
        const Esperado& esperado = esperados[linha];
        EXPECT_EQ(Linhas()[static_cast<std::size_t>(linha)][1], esperado.valor) << linha;
        EXPECT_TRUE(Detalhar()->isEnabled()) << linha;
        EXPECT_EQ(Incluir()->isEnabled(), esperado.incluir) << linha;
        EXPECT_EQ(Relacionar()->isEnabled(), esperado.relacionar) << linha;
        EXPECT_EQ(Incluir()->toolTip(), esperado.dicaIncluir) << linha;
    }
    // Pressed on a group without that fix, a button does nothing.
    Escolhe(2);
    // Called directly, because click() does nothing on a disabled button and would not reach the
    // methods' own check. Row 2 is "XX", which has neither fix.
    Resumo().IncluiNaLista();
    Resumo().RelacionaPais();
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(PaginaResumoTeste, IncluirAddsTheValueOfTheWholeGroupAsTheDetailsWindowDoes) {
    // Five errors in four records: the brand three times, "XX" in record 2 and the model "X1" in
    // record 4, which has two errors.
    Abre(ArquivoCsv("vendas.csv",
                    {LinhaCsv({{3, "MARCA NOVA"}}), LinhaCsv({{16, "XX"}}),
                     LinhaCsv({{3, "MARCA NOVA"}}), LinhaCsv({{3, "MARCA NOVA"}, {5, "X1"}})}));
    MostraResumo();
    ASSERT_EQ(Linhas()[0][1], QStringLiteral("MARCA NOVA"));
    ASSERT_EQ(ErrosComValor("MARCA NOVA"), 3);
    caixas.caixas.clear();

    // No: nothing changes.
    const std::string listasAntes = teste::LeArquivo(CaminhoListas());
    caixas.respostas = {QMessageBox::No};
    Incluir()->click();
    // One box, the question itself: after No there is no message of success.
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Inclusão de Marca"));
    EXPECT_EQ(caixas.caixas[0].texto,
              Q("Apenas inclua uma Marca após \rter certeza que ela realmente é nova.\r\rTem "
                "certeza que deseja incluir a Marca 'MARCA NOVA'?"_cp));
    EXPECT_EQ(caixas.caixas[0].botoes, QMessageBox::Yes | QMessageBox::No);
    // The whole file is compared with its earlier content, so even a rewrite with other text would
    // be noticed.
    EXPECT_EQ(teste::LeArquivo(CaminhoListas()), listasAntes);
    EXPECT_EQ(ErrosComValor("MARCA NOVA"), 3);

    // Yes: added once, saved, the user told, the file validated again.
    caixas.caixas.clear();
    caixas.respostas = {QMessageBox::Yes};
    Incluir()->click();
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[1].legenda, QStringLiteral("Quenvara"));
    EXPECT_EQ(caixas.caixas[1].texto,
              Q("Marca inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp));
    std::vector<std::string> marcas = Entradas(teste::ListasTeste().ListaMarcas);
    // The expected list is the initial one with a single new entry at the end, although three
    // records had the value: the fix adds it once for the group.
    marcas.push_back("MARCA NOVA");
    EXPECT_EQ(Entradas(Dados().Listas().ListaMarcas), marcas);
    EXPECT_EQ(ErrosComValor("MARCA NOVA"), 0);
    // Of the five errors the three of the brand are gone. The record with two errors keeps the
    // other one.
    EXPECT_EQ(Dados().TotalErros(), 2);
    EXPECT_EQ(Principal().RotuloTotalErros()->text(), QStringLiteral("2"));
    // Back on the page, with what is left.
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Resumo"));
    ASSERT_EQ(Grade()->model()->rowCount(), 2);
    // Two groups of one record each, in record order: 2, then 4.
    EXPECT_EQ(Linhas()[0][1], QStringLiteral("XX"));
    EXPECT_EQ(Linhas()[1][1], QStringLiteral("X1"));

    // The lists file has it: a new start finds it.
    Reinicia();
    EXPECT_EQ(Entradas(Dados().Listas().ListaMarcas), marcas);
}

TEST_F(PaginaResumoTeste, TheValueAddedIsTheOneTheCheckSearched) {
    // The record grid shows the apostrophe as a double quote; the check and the summary have
    // the apostrophe, and adding that value cures the records.
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{5, "D'AR'C"}}), LinhaCsv({{5, "D'AR'C"}})}));
    // The condition this test rests on: the cell and the searched value differ, so taking the
    // value from the grid would add the wrong one.
    ASSERT_EQ(Dados().Registros().Celula(kColunaModelo, 1), "D\"AR\"C");
    MostraResumo();
    ASSERT_EQ(Linhas().size(), 1u);
    EXPECT_EQ(Linhas()[0][1], QStringLiteral("D'AR'C"));
    caixas.respostas = {QMessageBox::Yes};
    Incluir()->click();
    // With the double quotes in the list instead, the next validation would again miss "D'AR'C"
    // and both errors would remain.
    EXPECT_EQ(Ultima(Dados().Listas().ListaModelos), "D'AR'C");
    EXPECT_EQ(Dados().TotalErros(), 0);
    // With no error left, the window goes to "Abrir" instead of coming back to the summary.
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
}

TEST_F(PaginaResumoTeste, RelacionarRelatesTheCountryNameOfTheWholeGroup) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{19, "ALEMANIA"}}), LinhaCsv({{3, "GLOKC"}}),
                                   LinhaCsv({{19, "ALEMANIA"}})}));
    MostraResumo();
    // Records 1 and 3 share the country name, so its group of two stands before the single "GLOKC"
    // and is the current one.
    ASSERT_EQ(Linhas()[0][1], QStringLiteral("ALEMANIA"));
    caixas.caixas.clear();

    // Cancelled, the dialog adds nothing.
    AoAbrir cancela(&Relacao(), [&] {
        // The dialog opens with the group's value already filled in as the name used.
        EXPECT_EQ(Relacao().EditNomeUtilizado()->text(), QStringLiteral("ALEMANIA"));
        Relacao().BotaoCancelar()->click();
    });
    Relacionar()->click();
    ASSERT_TRUE(cancela.Executou());
    EXPECT_EQ(Entradas(Dados().Listas().ListaPRelacionados),
              Entradas(teste::ListasTeste().ListaPRelacionados));
    // Cancelling is silent: no message, and no question beforehand either.
    EXPECT_TRUE(caixas.caixas.empty());

    AoAbrir quandoAbrir(&Relacao(), [&] {
        // The row is a position in the official names of the test lists; another order of that
        // list would relate a different country.
        Relacao().ListaNomesOficiais()->setCurrentRow(1);  // ALEMANHA
        Relacao().BotaoRelacionar()->click();
        Relacao().BotaoOk()->click();
    });
    Relacionar()->click();
    ASSERT_TRUE(quandoAbrir.Executou());
    // The pair is stored as one text, the name used on the left and the official name on the
    // right.
    EXPECT_EQ(Ultima(Dados().Listas().ListaPRelacionados), "ALEMANIA <--> ALEMANHA");
    // Only the message of success: the dialog's own OK stands for the confirmation that the
    // inclusion in a list asks in a box.
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].texto, Q(TextosDaCorrecao(CorrecaoErro::RelacionaPais).sucesso));
    // One relation cures both records, so of three errors only the brand's is left.
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Resumo"));
    ASSERT_EQ(Linhas().size(), 1u);
    EXPECT_EQ(Linhas()[0][1], QStringLiteral("GLOKC"));
}

TEST_F(PaginaResumoTeste, WhenTheListsCannotBeSavedTheErrorIsShownAndNothingElseRuns) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{6, "CALIBRE NOVO"}})}));
    MostraResumo();
    caixas.caixas.clear();
    fs::remove_all(PastaPrograma());
    // A plain file now has the name of the program's folder, so the lists file cannot be written
    // inside it.
    teste::EscreveArquivo(PastaPrograma(), "não é uma pasta"_cp);
    caixas.respostas = {QMessageBox::Yes};
    Incluir()->click();
    // The question first, then the error in place of the message of success.
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[1].icone, QMessageBox::Critical);
    // The value stays in the list in memory even though the file was not saved.
    EXPECT_EQ(Ultima(Dados().Listas().ListaCalibres), "CALIBRE NOVO");
    // The validation does not run again after the failed save: the error is still counted and its
    // group still shown, although the list in memory already has the value.
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Resumo"));
    EXPECT_EQ(Grade()->model()->rowCount(), 1);
}

}  // namespace
}  // namespace quenvara
