// The records corrected through the windows, as a clerk corrects them: a value edited in the
// details window, a whole group from the summary page, undone and made again, written into the
// record file, and the question before a file with corrections not yet written is left.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "apoio/Programa.h"
#include "app/ModeloTabela.h"
#include "base/Campos.h"
#include "base/Texto.h"
#include "correction/ValorCorrigido.h"
#include "review/CorrecaoRegistros.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaCsv;
using teste::Q;

// Drives the real windows with simulated clicks and keys, then compares what the session holds,
// what the windows show and what is on disk. A test writes a record file with ArquivoCsv and loads
// it with Abre; corrections then live in the session, where they can be undone, and reach the file
// only through a save. Answers to boxes and dialogs are queued in `caixas` and `dialogos`, and
// have to be there before the click that opens them. Records count from 1, while the rows of the
// grids count from 0.
class CorrecaoJanelas : public teste::ProgramaTeste {
  protected:
    // The details window stays open after a correction, and a failed ASSERT may leave a test
    // halfway, so it is hidden here, which runs in either case.
    void TearDown() override { Detalhes().hide(); }

    QLineEdit* Editor() { return Detalhes().Editor(); }
    QLabel* Valor(int linha) { return Detalhes().ValorDaLinha(linha); }
    std::string Celula(int coluna, std::int64_t registro) {
        return std::string(Dados().Registros().Celula(coluna, registro));
    }
    // What the record grid says of a cell.
    QVariant NaGrade(int coluna, std::int64_t registro, int papel) {
        // Record 3 is row 2 of the model, hence the subtraction.
        const QAbstractItemModel* modelo = Principal().GradeRegistros()->model();
        return modelo->data(modelo->index(static_cast<int>(registro - 1), coluna), papel);
    }
    // Types `texto` into the editor open now and presses `tecla` there.
    void Digita(const QString& texto, Qt::Key tecla) {
        // A failed ASSERT leaves only this function, not the test that called it; the editor is
        // then left untouched.
        ASSERT_TRUE(Editor()->isVisible());
        // Replaces the whole content, so callers pass the full new value and not what is to be
        // added.
        Editor()->setText(texto);
        teste::TeclaEm(Editor(), tecla);
    }
};

TEST_F(CorrecaoJanelas, AValueIsEditedWhereItIsShownAndTheWindowStaysOpen) {
    // Two faulty fields in one record: correcting the calibre has to leave exactly the error of
    // the brand.
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}, {6, "9mm"}})});
    Abre(csv);
    Detalhes().AbreRegistro(1);
    // The first faulty field is the one F2 edits.
    EXPECT_EQ(Detalhes().LinhaAtual(), kColunaMarca);
    EXPECT_FALSE(Detalhes().MarcaLinhaAtual()->isHidden());
    // Only the height is compared: the mark stands beside the row, not over its value.
    EXPECT_EQ(Detalhes().MarcaLinhaAtual()->geometry().center().y(),
              Valor(kColunaMarca)->geometry().center().y());

    teste::DuploClique(Valor(kColunaCalibre), Valor(kColunaCalibre)->rect().center());
    ASSERT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->text(), QStringLiteral("9mm"));
    // The old value comes up wholly selected, so that typing replaces it.
    EXPECT_EQ(Editor()->selectedText(), QStringLiteral("9mm"));
    EXPECT_TRUE(Editor()->geometry().contains(Valor(kColunaCalibre)->geometry().center()));
    EXPECT_EQ(Detalhes().LinhaAtual(), kColunaCalibre);
    Digita(QStringLiteral("9MM"), Qt::Key_Return);

    EXPECT_TRUE(Detalhes().isVisible());
    EXPECT_TRUE(Editor()->isHidden());
    EXPECT_EQ(Celula(kColunaCalibre, 1), "9MM");
    EXPECT_EQ(Valor(kColunaCalibre)->text(), QStringLiteral("9MM"));
    // Bold marks a value that differs from the file's. The brand is still wrong but not corrected,
    // so it stays in normal type.
    EXPECT_TRUE(Valor(kColunaCalibre)->font().bold());
    EXPECT_FALSE(Valor(kColunaMarca)->font().bold());
    EXPECT_TRUE(Valor(kColunaCalibre)->toolTip().contains(QStringLiteral("\"9mm\"")));
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("1"));
    // The grid marks the corrected value and names the one the file holds.
    EXPECT_TRUE(NaGrade(kColunaCalibre, 1, PapelCorrigido).toBool());
    EXPECT_FALSE(NaGrade(kColunaMarca, 1, PapelCorrigido).toBool());
    EXPECT_TRUE(NaGrade(kColunaCalibre, 1, Qt::ToolTipRole).toString().contains("\"9mm\""));
    // The number in the caption is that of corrections not yet written.
    EXPECT_EQ(Principal().BotaoSalvarCorrecoes()->text(), QStringLiteral("Salvar &correções (1)"));
    EXPECT_TRUE(Principal().BotaoDesfazer()->isEnabled());
    // Nothing is written before "Salvar correções".
    EXPECT_EQ(teste::LeArquivo(csv), LinhaCsv({{3, "taurus"}, {6, "9mm"}}) + "\r\n");
    EXPECT_TRUE(caixas.caixas.empty());

    // Skipped where the platform running the tests delivers no keyboard shortcuts; the mouse part
    // above holds everywhere.
    if (teste::TemAtalhosDeTeclado()) {
        // F2 edits the row chosen; Esc calls the edit off and leaves the window open.
        Detalhes().activateWindow();
        // Qt gives a shortcut only to the active window, and activation may come later than the
        // request, so the keys below wait for it.
        ASSERT_TRUE(teste::EsperaJanelaAtiva(&Detalhes()));
        teste::AtalhoNaJanela(&Detalhes(), QKeySequence(Qt::Key_F2));
        ASSERT_TRUE(Editor()->isVisible());
        EXPECT_EQ(Editor()->text(), QStringLiteral("9MM"));
        teste::AtalhoNaJanela(&Detalhes(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_EQ(Celula(kColunaCalibre, 1), "9MM");  // the editor's own undo, not the file's
        Digita(QStringLiteral("XX"), Qt::Key_Escape);
        EXPECT_TRUE(Detalhes().isVisible());
        EXPECT_TRUE(Editor()->isHidden());
        EXPECT_EQ(Celula(kColunaCalibre, 1), "9MM");
        // The same keys with the editor closed now reach the file's undo: 9MM goes back to 9mm.
        teste::AtalhoNaJanela(&Detalhes(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_EQ(Celula(kColunaCalibre, 1), "9mm");
        EXPECT_EQ(Valor(kColunaCalibre)->text(), QStringLiteral("9mm"));
    }
}

TEST_F(CorrecaoJanelas, ARefusedValueIsToldAndStaysInTheEditor) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}})}));
    Detalhes().AbreRegistro(1);
    teste::DuploClique(Valor(kColunaMarca), Valor(kColunaMarca)->rect().center());
    // The semicolon separates the fields of a line, so inside a value it would split the record;
    // the snowman has no byte in Windows-1252, the encoding of the records.
    for (const QString& recusado : {QStringLiteral("TAU;RUS"), QStringLiteral("TAURUS ☃")}) {
        // Cleared on each turn, so that the count is of this value's box alone, and the text read
        // after the loop is that of the snowman.
        caixas.caixas.clear();
        Digita(recusado, Qt::Key_Return);
        ASSERT_EQ(caixas.caixas.size(), 1u) << recusado.toStdString();
        EXPECT_TRUE(Editor()->isVisible());
        EXPECT_EQ(Editor()->text(), recusado);
        EXPECT_EQ(Celula(kColunaMarca, 1), "taurus");
    }
    EXPECT_TRUE(caixas.Textos().front().contains(QStringLiteral("U+2603")));
    // A refused value leaves no step to undo.
    EXPECT_FALSE(Dados().PodeDesfazer());

    // A value longer than the field is taken, and the user told what the record keeps.
    caixas.caixas.clear();
    // The editor is still open from the last refusal, so no new double click is needed. Of the 22
    // characters typed the record keeps the first 15, "TAURUS ARMAS DO", and the one box is a
    // notice, not a refusal.
    Digita(QStringLiteral("TAURUS ARMAS DO BRASIL"), Qt::Key_Return);
    EXPECT_EQ(Celula(kColunaMarca, 1), "TAURUS ARMAS DO");
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.Textos().front(),
              Q(AvisoLarguraCorrigido(kColunaMarca, "TAURUS ARMAS DO BRASIL")));
}

TEST_F(CorrecaoJanelas, AGroupIsCorrectedFromTheSummaryUndoneAndMadeAgain) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "TAURSU"}}), LinhaCsv(), LinhaCsv({{3, "TAURSU"}}),
                                   LinhaCsv({{3, "GLOKC"}}), LinhaCsv({{3, "TAURSU"}})}));
    // Three records with TAURSU and one with GLOKC make four errors in two groups; record 2 is
    // right.
    ASSERT_EQ(Dados().TotalErros(), 4);
    ClicaPagina(Resumo().Pagina());
    teste::ClicaLinha(Resumo().Grade(), 0);  // the largest group comes first
    ASSERT_TRUE(Resumo().BotaoAplicar()->isEnabled());
    EXPECT_EQ(Resumo().BotaoAplicar()->toolTip(),
              QStringLiteral("Corrigir para TAURUS os 3 registros do grupo"));
    teste::Clica(Resumo().BotaoAplicar());

    for (const std::int64_t registro : {1, 3, 5}) {
        EXPECT_EQ(Celula(kColunaMarca, registro), "TAURUS") << registro;
        EXPECT_TRUE(NaGrade(kColunaMarca, registro, PapelCorrigido).toBool()) << registro;
    }
    EXPECT_EQ(Celula(kColunaMarca, 4), "GLOKC");
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Resumo"));
    // A group without errors leaves the summary, so of the two rows only GLOKC's remains.
    EXPECT_EQ(Resumo().Grade()->model()->rowCount(), 1);
    EXPECT_EQ(Principal().BotaoSalvarCorrecoes()->text(), QStringLiteral("Salvar &correções (3)"));

    // The group is one step: a single undo brings back all three records, from 1 error to 4. With
    // no step left before it and nothing pending, both buttons go grey.
    teste::Clica(Principal().BotaoDesfazer());
    EXPECT_EQ(Celula(kColunaMarca, 3), "TAURSU");
    EXPECT_EQ(Dados().TotalErros(), 4);
    EXPECT_EQ(Resumo().Grade()->model()->rowCount(), 2);
    EXPECT_FALSE(Principal().BotaoDesfazer()->isEnabled());
    EXPECT_FALSE(Principal().BotaoSalvarCorrecoes()->isEnabled());
    teste::Clica(Principal().BotaoRefazer());
    EXPECT_EQ(Celula(kColunaMarca, 3), "TAURUS");
    EXPECT_EQ(Dados().TotalErros(), 1);
    EXPECT_FALSE(Principal().BotaoRefazer()->isEnabled());

    // A value typed for the whole group: the group the dialog asks about, and its value.
    teste::ClicaLinha(Resumo().Grade(), 0);
    // Queued before the click, since the dialog takes its answer as it opens.
    dialogos.respostas.push_back(QStringLiteral("GLOCK"));
    teste::Clica(Resumo().BotaoCorrigir());
    ASSERT_FALSE(dialogos.dialogos.empty());
    EXPECT_EQ(dialogos.dialogos.back().titulo, QStringLiteral("Corrigir valor"));
    // For this dialog `pasta` holds the value it starts from, the group's present one.
    EXPECT_EQ(dialogos.dialogos.back().pasta, QStringLiteral("GLOKC"));
    EXPECT_TRUE(dialogos.dialogos.back().pergunta.startsWith(
        QStringLiteral("Novo valor de MARCA_ARMA para o registro com o erro:")));
    EXPECT_EQ(Celula(kColunaMarca, 4), "GLOCK");
    EXPECT_EQ(Dados().TotalErros(), 0);
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(CorrecaoJanelas, SavingWritesTheFileAndKeepsTheOldOne) {
    const std::string antes = LinhaCsv({{3, "taurus"}}) + "\r\n" + LinhaCsv() + "\r\n";
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}}), LinhaCsv()});
    Abre(csv);
    Detalhes().AbreRegistro(1);
    // Applies the correction offered beside the brand, TAURUS, which is also the brand of a plain
    // LinhaCsv(); the file is therefore compared with two plain lines after the save.
    teste::Clica(Detalhes().CorrecaoDaLinha(kColunaMarca));
    Detalhes().hide();
    teste::Clica(Principal().BotaoSalvarCorrecoes());

    EXPECT_EQ(teste::LeArquivo(csv), LinhaCsv() + "\r\n" + LinhaCsv() + "\r\n");
    // The copy has to hold the bytes from before the save, with the wrong brand still in it.
    EXPECT_EQ(teste::LeArquivo(pasta / "vendas.csv.bak"), antes);
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_TRUE(caixas.Textos().front().contains(QStringLiteral("vendas.csv.bak")));
    // The file itself now says TAURUS, so the cell no longer differs from it and loses its mark.
    // The step cannot be undone any more either.
    EXPECT_FALSE(NaGrade(kColunaMarca, 1, PapelCorrigido).toBool());
    EXPECT_FALSE(Principal().BotaoSalvarCorrecoes()->isEnabled());
    EXPECT_FALSE(Principal().BotaoDesfazer()->isEnabled());
    EXPECT_EQ(TamanhoMostrado(), QString::number(fs::file_size(csv)) + QStringLiteral(" bytes"));
    EXPECT_EQ(Dados().TotalErros(), 0);
}

TEST_F(CorrecaoJanelas, AFileChangedOnDiskIsNotWrittenOverAndIsOfferedToBeCheckedAgain) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}}), LinhaCsv()});
    Abre(csv);
    // Corrige returns how many values it changed. The correction exists only in the session, so
    // the file still says taurus when the other program writes it.
    ASSERT_EQ(Dados().Corrige(std::vector<Correcao>{{1, kColunaMarca, "TAURUS"}}), 1);
    // Another program adds a record meanwhile.
    const std::string mudado =
        LinhaCsv({{3, "taurus"}}) + "\r\n" + LinhaCsv() + "\r\n" + LinhaCsv({{6, "9mm"}}) + "\r\n";
    teste::EscreveArquivo(csv, mudado);

    caixas.respostas.push_back(QMessageBox::Yes);  // check it again
    teste::Clica(Principal().BotaoSalvarCorrecoes());
    ASSERT_FALSE(caixas.caixas.empty());
    EXPECT_EQ(caixas.caixas.front().legenda, QStringLiteral("Arquivo alterado"));
    // The other program's text must survive whole, and as nothing was written there is no copy of
    // an old file either.
    EXPECT_EQ(teste::LeArquivo(csv), mudado);
    EXPECT_FALSE(fs::exists(pasta / "vendas.csv.bak"));
    // Checked again: the new record is there, the correction of the record that did not
    // change is still held.
    EXPECT_EQ(Dados().QtdRegistros(), 3);
    EXPECT_EQ(Celula(kColunaMarca, 1), "TAURUS");
    EXPECT_EQ(Dados().CorrecoesPendentes(), 1);
    // Record 1 is right through its correction, so the one error is the 9mm of the added record.
    EXPECT_EQ(Dados().TotalErros(), 1);
}

TEST_F(CorrecaoJanelas, LeavingTheFileAsksFirst) {
    const fs::path csv = ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}})});
    const fs::path outro = ArquivoCsv("outro.csv", {LinhaCsv()});
    Abre(csv);
    // A lambda returning nothing, as ASSERT_EQ requires. It is called again after the file is
    // reopened, because the corrections dropped with "Não" have to be made anew.
    const auto corrige = [&] {
        ASSERT_EQ(Dados().Corrige(std::vector<Correcao>{{1, kColunaMarca, "TAURUS"}}), 1);
    };
    corrige();

    // Called off: nothing changes.
    caixas.caixas.clear();
    caixas.respostas.push_back(QMessageBox::Cancel);
    Principal().AbreArquivo(outro);
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Correções não gravadas"));
    EXPECT_EQ(caixas.caixas[0].botoes, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(Dados().NomeArquivo(), csv);
    EXPECT_EQ(Dados().CorrecoesPendentes(), 1);
    // Closed: called off, the window stays.
    Principal().show();
    caixas.respostas.push_back(QMessageBox::Cancel);
    EXPECT_FALSE(Principal().close());
    EXPECT_TRUE(Principal().isVisible());

    // "Não": the other file opens, this one as it was.
    caixas.respostas.push_back(QMessageBox::No);
    Principal().AbreArquivo(outro);
    EXPECT_EQ(Dados().NomeArquivo(), outro);
    EXPECT_EQ(Dados().CorrecoesPendentes(), 0);
    // The answer "Não" drops the correction from the session without touching the file, which
    // still says taurus.
    EXPECT_EQ(teste::LeArquivo(csv), LinhaCsv({{3, "taurus"}}) + "\r\n");

    // "Sim": written first.
    Principal().AbreArquivo(csv);
    corrige();
    caixas.respostas.push_back(QMessageBox::Yes);
    Principal().AbreArquivo(outro);
    EXPECT_EQ(Dados().NomeArquivo(), outro);
    // The save happens before the other file is loaded; afterwards the session no longer holds
    // these corrections to write.
    EXPECT_EQ(teste::LeArquivo(csv), LinhaCsv() + "\r\n");
}

TEST_F(CorrecaoJanelas, AddingAValueTheListHasButForCaseWarnsFirst) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}})}));
    Detalhes().AbreRegistro(1);
    // Only the box opened by the click below may be counted.
    caixas.caixas.clear();
    caixas.respostas.push_back(QMessageBox::No);
    teste::Clica(Detalhes().BotaoDaCorrecao(CorrecaoErro::IncluiMarca));
    // The warning and the usual question share one box, so a single No settles both.
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_TRUE(caixas.Textos().front().startsWith(
        QStringLiteral("Atenção: a lista já tem TAURUS, só com outras maiúsculas")))
        << caixas.Textos().front().toStdString();
    EXPECT_TRUE(caixas.Textos().front().contains(
        QStringLiteral("Tem certeza que deseja incluir a Marca 'taurus'?")));
    // After the No the list keeps its three brands, without a second spelling of TAURUS.
    EXPECT_EQ(Dados().Listas().ListaMarcas.Tamanho(), 3u);
}

}  // namespace
}  // namespace quenvara
