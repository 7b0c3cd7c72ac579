// The lines a load leaves out, in the main window: the "Abrir" page names them (the first ones,
// all of them in the hint) and says where the user stopped the reading, and "&Salvar" asks once
// more before an import file is written without them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

#include "apoio/Programa.h"
#include "base/LinhasIgnoradas.h"
#include "desktop/TextoQt.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaCsv;

// Closing words of the skipped-lines notice, as the label and the question of "&Salvar" both show
// them. The leading space and dash belong to the expected text, so it is joined straight after the
// last number or the "e mais" tail.
const QString kFim = QStringLiteral(" - esses registros não estarão no arquivo de importação.");

// Each test loads a CSV, then reads the label through Rotulo() and the message boxes recorded in
// caixas. Answers are queued in caixas.respostas before the action that asks for them.
class LinhasIgnoradasJanela : public teste::ProgramaTeste {
  protected:
    QLabel* Rotulo() { return Principal().RotuloLinhasIgnoradas(); }
    // The questions shown about lines without all their fields.
    int PerguntasDeLinhas() {
        int perguntas = 0;
        // caixas keeps every box until a test clears it, so the count covers all loads since then;
        // the caption tells these questions from other boxes.
        for (const CaixaMostrada& caixa : caixas.caixas)
            perguntas += caixa.legenda == QStringLiteral("Erro na importação") ? 1 : 0;
        return perguntas;
    }
};

TEST_F(LinhasIgnoradasJanela, TheAbrirPageNamesTheSkippedLinesUntilAnotherFileIsChosen) {
    EXPECT_TRUE(Rotulo()->text().isEmpty());
    // Lines are numbered from 1 as they stand in the file, and the empty fourth line counts as one
    // without its fields: 2 and 4 are skipped, 1, 3 and 5 are loaded.
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv(), "curta;linha", LinhaCsv(), "", LinhaCsv()}));
    ASSERT_EQ(PerguntasDeLinhas(), 2);
    EXPECT_EQ(Rotulo()->text(), QStringLiteral("Linhas ignoradas: 2, 4") + kFim);
    // The text already names both lines, so no hint is set; the hint appears once the list is cut.
    EXPECT_TRUE(Rotulo()->toolTip().isEmpty());
    EXPECT_TRUE(Rotulo()->isVisible());
    EXPECT_EQ(Rotulo()->parentWidget(), Principal().AreaAbrir());

    Abre(ArquivoCsv("outro.csv", {LinhaCsv()}));
    EXPECT_TRUE(Rotulo()->text().isEmpty());
}

TEST_F(LinhasIgnoradasJanela, ALongListNamesTheFirstLinesAndHintsThemAll) {
    std::vector<std::string> linhas;
    // Turn i writes a full line at 2i + 1 and a short one at 2i + 2, so the 15 skipped lines are
    // 2, 4, up to 30. The text names ten, up to 20, and counts the other 5.
    for (int i = 0; i < 15; ++i) {
        linhas.push_back(LinhaCsv());
        linhas.push_back("curta");
    }
    Abre(ArquivoCsv("vendas.csv", linhas));
    EXPECT_EQ(
        Rotulo()->text(),
        QStringLiteral("Linhas ignoradas: 2, 4, 6, 8, 10, 12, 14, 16, 18, 20 e mais 5") + kFim);
    EXPECT_EQ(Rotulo()->toolTip(),
              QStringLiteral("Linhas ignoradas:\n2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, "
                             "28, 30"));
}

TEST_F(LinhasIgnoradasJanela, TheLongestTextFitsTheRoomOfTheLabel) {
    // Ten numbers of seven digits and more of skipped lines, of lines with data ignored and of
    // records with replaced characters, and a stopped reading: every line of it stands in the
    // label's designed room, on the page as the window shows it.
    MostraPrincipal();
    // Twelve entries are more than the ten the text names, so the "e mais" tail takes its room as
    // well.
    std::vector<std::int64_t> linhas(12);
    std::vector<LinhaComDadosIgnorados> comDados;
    std::vector<CampoSubstituido> campos;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // The first turn gives 9999000 here, 19998100 for the ignored data and 19998200 for the
        // replaced field.
        linhas[i] = 9999000 + static_cast<std::int64_t>(i);
        comDados.push_back({9999100 + linhas[i], DadosIgnorados::DepoisDoCampo24});
        campos.push_back({9999200 + linhas[i], 24});
    }
    // The text is set directly, without a load, since only its size against the label matters
    // here.
    Rotulo()->setText(
        QDeCpComQuebras(AvisoLinhasIgnoradas({linhas, 99999999, comDados, 99999999, campos})));
    EXPECT_LE(Rotulo()->heightForWidth(Rotulo()->width()), Rotulo()->height());
    // geometry() is in the parent's coordinates, and the parent is AreaAbrir(), so it can be
    // compared with that widget's rect().
    const QRect naArea = Rotulo()->geometry();
    EXPECT_TRUE(Principal().AreaAbrir()->rect().contains(naArea))
        << naArea.bottom() << " " << Principal().AreaAbrir()->height();
    EXPECT_GT(naArea.top(), Principal().RotuloRevalidacao()->geometry().bottom());
}

TEST_F(LinhasIgnoradasJanela, AStoppedReadingIsSaidBesideTheSkippedLines) {
    caixas.respostas = {QMessageBox::Yes, QMessageBox::No};
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv(), "curta", LinhaCsv(), "outra", LinhaCsv()}));
    ASSERT_EQ(PerguntasDeLinhas(), 2);
    EXPECT_EQ(Rotulo()->text(),
              QStringLiteral("Linhas ignoradas: 2") + kFim +
                  QStringLiteral("\nA leitura foi interrompida na linha 4: as linhas seguintes "
                                 "não foram lidas e não estarão no arquivo de importação."));
}

TEST_F(LinhasIgnoradasJanela, TheAbrirPageNamesTheLinesWithDataIgnoredAndHintsThemAll) {
    // Lines 2 to 13 go on after their 24th field, line 14 after a byte 0.
    std::vector<std::string> linhas = {LinhaCsv()};
    for (int i = 0; i < 12; ++i)
        linhas.push_back(LinhaCsv() + ";X");
    // The byte 0 is built as a string of length 1, because a literal holding it would be cut there
    // when turned into a std::string.
    linhas.push_back(LinhaCsv() + std::string(1, '\0') + "resto");
    Abre(ArquivoCsv("vendas.csv", linhas));
    // Surplus data raises no question during the load, unlike missing fields; the user is asked at
    // "&Salvar".
    EXPECT_EQ(PerguntasDeLinhas(), 0);
    EXPECT_EQ(
        Rotulo()->text(),
        QStringLiteral("Linhas com dados ignorados: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 e mais 3 - "
                       "o que vinha depois do 24º campo ou de um byte 0 não estará no "
                       "arquivo de importação."));
    EXPECT_EQ(Rotulo()->toolTip(),
              QStringLiteral("Linhas com dados ignorados:\n2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, "
                             "14"));
}

TEST_F(LinhasIgnoradasJanela, SalvarAsksBeforeWritingWhatLostDataAndNaoWritesNothing) {
    const fs::path saida = pasta / "saida";
    fs::create_directory(saida);
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv(), LinhaCsv() + ";;EXTRA"}));
    // The load may have recorded boxes and dialogs; clearing them makes the counts below speak of
    // "&Salvar" alone.
    caixas.caixas.clear();
    dialogos.dialogos.clear();

    caixas.respostas = {QMessageBox::No};
    ClicaSalvar();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Dados perdidos"));
    EXPECT_EQ(caixas.caixas[0].texto,
              QStringLiteral("Linhas com dados ignorados: 2 - o que vinha depois do 24º campo ou "
                             "de um byte 0 não estará no arquivo de importação.\n\nDeseja gerar o "
                             "arquivo de importação assim mesmo?"));
    EXPECT_EQ(caixas.caixas[0].botoes, QMessageBox::Yes | QMessageBox::No);
    // The question comes before the folder dialog, so No leaves no dialog behind.
    EXPECT_TRUE(dialogos.dialogos.empty());
    EXPECT_TRUE(fs::is_empty(saida));

    caixas.caixas.clear();
    caixas.respostas = {QMessageBox::Yes};
    dialogos.respostas = {QDeCaminho(saida)};
    ClicaSalvar();
    ASSERT_EQ(dialogos.dialogos.size(), 1u);
    // The expected name is fixed, so the date in it must not follow the day the test runs.
    EXPECT_TRUE(fs::is_regular_file(saida / "TORVANEXA_20_03_2024.vld"));
}

TEST_F(LinhasIgnoradasJanela, SalvarAsksBeforeWritingAnImportFileWithoutThem) {
    const fs::path saida = pasta / "saida";
    fs::create_directory(saida);
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv(), "curta", LinhaCsv()}));
    caixas.caixas.clear();
    dialogos.dialogos.clear();

    // No: no folder is asked for, nothing is written.
    caixas.respostas = {QMessageBox::No};
    ClicaSalvar();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Linhas ignoradas"));
    EXPECT_EQ(caixas.caixas[0].texto,
              QStringLiteral("Linhas ignoradas: 2") + kFim +
                  QStringLiteral("\n\nDeseja gerar o arquivo de importação sem essas linhas?"));
    EXPECT_EQ(caixas.caixas[0].botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(dialogos.dialogos.empty());
    EXPECT_TRUE(fs::is_empty(saida));

    // Yes: the folder, then the import file.
    caixas.caixas.clear();
    caixas.respostas = {QMessageBox::Yes};
    dialogos.respostas = {QDeCaminho(saida)};
    ClicaSalvar();
    ASSERT_EQ(dialogos.dialogos.size(), 1u);
    EXPECT_EQ(dialogos.dialogos[0].titulo, QStringLiteral("Gerar Arquivo"));
    EXPECT_TRUE(fs::is_regular_file(saida / "TORVANEXA_20_03_2024.vld"));
    // A second box follows the question once the file is written; only the first is compared.
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Linhas ignoradas"));
}

}  // namespace
}  // namespace quenvara
