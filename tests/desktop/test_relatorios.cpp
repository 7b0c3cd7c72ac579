// Handing the errors on from the main window: Ctrl+C on the grids, the error grid's context menu,
// the CSV file read back and the PDF report read through its extracted text.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSizeF>
#include <QTableView>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "apoio/Programa.h"
#include "base/Texto.h"
#include "desktop/TextoQt.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;

// The size of each page of `pdf` in points, as pdfinfo reads it ("Page    1 size: 595.276 x
// 841.89 pts (A4)"); `saida` keeps what pdfinfo printed.
std::vector<QSizeF> TamanhosPaginas(const fs::path& pdf, const fs::path& saida) {
    // Without a page range pdfinfo prints a single "Page size:" line, which the pattern below does
    // not match. The range makes it print one numbered line for each page, and the far upper bound
    // covers any length, since pdfinfo stops at the last page.
    const std::string comando =
        "pdfinfo -f 1 -l 100000 '" + pdf.string() + "' > '" + saida.string() + "'";
    // A failed run gives an empty list, so a caller has to check the number of sizes before it
    // reads one.
    if (std::system(comando.c_str()) != 0) return {};
    // Multiline mode lets ^ match at the start of every printed line and not just at the start of
    // the text. The two captures are the width and the height: 595.276 and 841.89 for an A4 page.
    static const QRegularExpression kPagina(
        QStringLiteral("^Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"),
        QRegularExpression::MultilineOption);
    std::vector<QSizeF> tamanhos;
    const QString texto = QString::fromUtf8(teste::LeArquivo(saida));
    for (auto it = kPagina.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch pagina = it.next();
        tamanhos.emplace_back(pagina.captured(1).toDouble(), pagina.captured(2).toDouble());
    }
    return tamanhos;
}

// A4 in points: 210 x 297 mm.
bool EhA4(const QSizeF& tamanho) {
    // A point is 1/72 inch, so 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 = 841.89. The half
    // point of tolerance takes in rounding in the PDF, and a page lying on its side fails because
    // each measure has its own target.
    return std::abs(tamanho.width() - 595.28) < 0.5 && std::abs(tamanho.height() - 841.89) < 0.5;
}

// The steps shared by the report tests: load a faulty file, choose an item in the error grid's
// menu, copy rows from a grid. A test that exports queues the path in dialogos.respostas before it
// chooses the item, because the dialog is answered while the menu action runs.
class Relatorios : public teste::ProgramaTeste {
  protected:
    // Right-clicks the error grid and chooses `item` in its menu.
    void EscolheNoMenuErros(const QString& item) {
        // The page comes to the front first, because the menu is opened at a point of the grid's
        // viewport and the grid has to be on show for it.
        ClicaPagina(Principal().PaginaVerificar());
        teste::EscolheNoMenu(Principal().GradeErros()->viewport(), QPoint(20, 10), item);
    }
    // A file of three records, two of them faulty.
    fs::path Carrega() {
        // Record 1 is left as LinhaCsv makes it. Record 2 has an unlisted brand, one error. Record
        // 3 has an unlisted model and a tab as its UF, which counts as blank and gives two errors
        // of its own. The total is four errors in two records, the figures the tests below expect.
        const fs::path csv =
            ArquivoCsv("vendas.csv", {teste::LinhaCsv(), teste::LinhaCsv({{3, "taurus"}}),
                                      teste::LinhaCsv({{5, "MODELO NOVO"}, {16, "\t"}})});
        Abre(csv);
        return csv;
    }
    // Ctrl+C on a grid (on the page in front), its rows `linhas` selected: the first clicked,
    // the others added with Ctrl+click.
    QString CopiaDe(QTableView* grade, std::initializer_list<int> linhas) {
        bool primeira = true;
        for (const int linha : linhas) {
            // A plain click replaces whatever was selected before, so rows left from an earlier
            // call do not get into the copy. Ctrl on the later clicks adds to that first row.
            teste::ClicaLinha(grade, linha, primeira ? Qt::NoModifier : Qt::ControlModifier);
            primeira = false;
        }
        // With the clipboard emptied, a Ctrl+C that copies nothing gives an empty text and not the
        // text of an earlier copy.
        QApplication::clipboard()->clear();
        teste::Tecla(grade, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        return QApplication::clipboard()->text();
    }
};

TEST_F(Relatorios, CtrlCCopiesTheSelectedRowsAsTabSeparatedText) {
    Carrega();
    // Rows count from 0 and records from 1, so row 1 is record 2, the one with the brand "taurus".
    const QStringList registro =
        CopiaDe(Principal().GradeRegistros(), {1}).split(QLatin1Char('\t'));
    // This has to stop the test on a mismatch, because the checks below index up to field 24.
    ASSERT_EQ(registro.size(), 25);  // the columns the grid shows
    EXPECT_EQ(registro[0], QStringLiteral("2"));
    EXPECT_EQ(registro[3], QStringLiteral("taurus"));
    // Each copied row ends in a newline. The split is on tabs only, so the newline stays on the
    // last field.
    EXPECT_EQ(registro[24], QStringLiteral("JOSE\n"));

    // The error grid's third column is shown with no width: it is not copied.
    EXPECT_EQ(CopiaDe(Principal().GradeErros(), {0, 1}),
              QStringLiteral("2\tA Marca 'taurus' não foi encontrada na listagem\n"
                             "3\tA UF é um campo obrigatório.\n"));
}

TEST_F(Relatorios, TheErrorAndSummaryGridsOfferCopyCsvAndPdf) {
    for (QTableView* grade : {Principal().GradeErros(), Resumo().Grade()}) {
        const std::string nome = grade->objectName().toStdString();
        // With this policy Qt builds the context menu from the widget's own actions, so the list
        // compared below is the menu itself, in its order.
        EXPECT_EQ(grade->contextMenuPolicy(), Qt::ActionsContextMenu) << nome;
        QStringList textos;
        for (const QAction* acao : grade->actions())
            textos << acao->text();
        EXPECT_EQ(textos,
                  (QStringList{QStringLiteral("Copiar"), QStringLiteral("Exportar erros (CSV)..."),
                               QStringLiteral("Salvar relatório (PDF)...")}))
            << nome;
    }
}

TEST_F(Relatorios, CtrlCOnTheSummaryCopiesItsGroups) {
    Carrega();
    ClicaPagina(Resumo().Pagina());
    // Only the first group is selected, so the file's other errors must not appear. The text is
    // compared whole, with its tabs and final newline.
    EXPECT_EQ(CopiaDe(Resumo().Grade(), {0}),
              QStringLiteral("A Marca 'taurus' não foi encontrada na listagem\ttaurus\t1 (2)\t"
                             "TAURUS (já está na lista)\n"));
}

TEST_F(Relatorios, TheCsvExportIsTheErrorRowsWithTheirFieldsAndValues) {
    const fs::path csv = Carrega();
    dialogos.respostas.push_back(QDeCaminho(pasta / "erros"));  // the extension is added
    EscolheNoMenuErros(QStringLiteral("Exportar erros (CSV)..."));
    // The first dialog belongs to opening the file in Carrega, and the second is the export's.
    ASSERT_EQ(dialogos.dialogos.size(), 2u);
    EXPECT_EQ(dialogos.dialogos[1].titulo, QStringLiteral("Exportar erros"));
    // The dialog starts from a name made from the open file, vendas.csv giving vendas_erros.csv in
    // the same folder. The answer queued above differs from it, so the file read below shows that
    // the chosen name is used.
    EXPECT_EQ(CaminhoDeQ(dialogos.dialogos[1].pasta), pasta / "vendas_erros.csv");
    // The whole file is compared, so the header, the CRLF line ends and the row order count too.
    // Record 3's codes run 8, 2, 5: rows follow the records and are not sorted by code. The blank
    // UF leaves the last field empty.
    EXPECT_EQ(
        teste::LeArquivo(pasta / "erros.csv"),
        std::string("Registro;Código;Erro;Campo;Valor\r\n"
                    "2;3;A Marca 'taurus' não foi encontrada na listagem;MARCA_ARMA;taurus\r\n"
                    "3;8;A UF é um campo obrigatório.;UF_COMPRADOR;\r\n"
                    "3;2;A UF '' não foi encontrado na listagem;UF_COMPRADOR;\r\n"
                    "3;5;O Modelo 'MODELO NOVO' não foi encontrado na listagem;MODELO_ARMA;"
                    "MODELO NOVO\r\n"_cp));
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(caixas.Textos().empty());
    EXPECT_TRUE(caixas.Textos().back().startsWith(QStringLiteral("Os erros foram exportados")));
}

TEST_F(Relatorios, NeitherReportIsWrittenOverTheOpenFile) {
    // The dialogs add their extension to a name without it: the open file has the report's.
    for (const auto& [item, nome] : {std::pair{"Exportar erros (CSV)...", "vendas.csv"},
                                     std::pair{"Salvar relatório (PDF)...", "vendas.pdf"}}) {
        SCOPED_TRACE(item);
        // In the second round the sales data sits in a file named vendas.pdf, so that the PDF
        // report's own extension leads to the open file.
        const fs::path aberto = ArquivoCsv(nome, {teste::LinhaCsv({{3, "taurus"}})});
        Abre(aberto);
        const std::string antes = teste::LeArquivo(aberto);
        // Boxes from opening the file are dropped, so the one counted below is the refusal.
        caixas.caixas.clear();
        // The "." makes a different spelling of the same file, as joining paths does not normalize
        // them. The refusal must hold for this spelling as well.
        dialogos.respostas.push_back(QDeCaminho(pasta / "." / nome));
        EscolheNoMenuErros(QString::fromUtf8(item));
        ASSERT_EQ(caixas.caixas.size(), 1u);
        EXPECT_TRUE(caixas.caixas[0].texto.contains(QStringLiteral("arquivo de vendas")))
            << caixas.caixas[0].texto.toStdString();
        // The message alone is not enough: the bytes on disk must also be unchanged.
        EXPECT_EQ(teste::LeArquivo(aberto), antes);
    }
}

TEST_F(Relatorios, ThePdfReportReadsAsTheFileItsTotalsAndEveryErrorRow) {
#ifdef _WIN32
    GTEST_SKIP() << "pdftotext is a tool of the Linux machines";
#endif
    // A machine without the tool skips the test and does not fail it. The version call is just a
    // cheap way to learn whether the program runs.
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
    if (std::system("pdfinfo -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdfinfo";
    const fs::path csv = Carrega();
    dialogos.respostas.push_back(QDeCaminho(pasta / "relatorio.pdf"));
    // These two readings enclose the moment the report is made, and its printed time is checked
    // against them further down.
    const QDateTime antes = QDateTime::currentDateTime();
    EscolheNoMenuErros(QStringLiteral("Salvar relatório (PDF)..."));
    const QDateTime depois = QDateTime::currentDateTime();
    ASSERT_TRUE(fs::exists(pasta / "relatorio.pdf"));
    const std::vector<QSizeF> paginas =
        TamanhosPaginas(pasta / "relatorio.pdf", pasta / "relatorio.info");
    ASSERT_EQ(paginas.size(), 1u) << teste::LeArquivo(pasta / "relatorio.info");
    EXPECT_TRUE(EhA4(paginas[0])) << paginas[0].width() << " x " << paginas[0].height();
    // -layout keeps the text placed as on the page, so that what stands on one row comes out on
    // one line.
    const std::string comando = "pdftotext -layout '" + (pasta / "relatorio.pdf").string() + "' '" +
                                (pasta / "relatorio.txt").string() + "'";
    ASSERT_EQ(std::system(comando.c_str()), 0);
    const QString texto = QString::fromUtf8(teste::LeArquivo(pasta / "relatorio.txt"));
    for (const QString& esperado :
         {QStringLiteral("Relatório de erros"), QDeCaminho(csv), QStringLiteral("Gerado em:"),
          QStringLiteral("Registros: 3"), QStringLiteral("Erros: 4"),
          QStringLiteral("A Marca 'taurus' não foi encontrada na listagem"),
          QStringLiteral("O Modelo 'MODELO NOVO' não foi encontrado na listagem"),
          QStringLiteral("A UF é um campo obrigatório."), QStringLiteral("MARCA_ARMA"),
          QStringLiteral("Sugestões"), QStringLiteral("Página 1 de 1")}) {
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n"
                                              << texto.toStdString();
    }
    // The date and time of the run, to the minute.
    const QRegularExpressionMatch gerado =
        QRegularExpression(QStringLiteral("Gerado em: (\\d\\d/\\d\\d/\\d{4}) às (\\d\\d:\\d\\d)"))
            .match(texto);
    ASSERT_TRUE(gerado.hasMatch()) << texto.toStdString();
    const QDateTime quando =
        QDateTime::fromString(gerado.captured(1) + QLatin1Char(' ') + gerado.captured(2),
                              QStringLiteral("dd/MM/yyyy HH:mm"));
    ASSERT_TRUE(quando.isValid()) << gerado.captured(0).toStdString();
    QDateTime minutoAntes = antes;
    // The report prints no seconds, so the lower bound loses its own. A run begun at 10:15:42
    // prints 10:15, which reads back as 10:15:00 and would otherwise seem earlier than the start.
    // The upper bound needs no such step, since dropping seconds only makes the printed time
    // earlier.
    minutoAntes.setTime(QTime(antes.time().hour(), antes.time().minute()));
    EXPECT_GE(quando, minutoAntes) << gerado.captured(0).toStdString();
    EXPECT_LE(quando, depois) << gerado.captured(0).toStdString();
    // The summary (with its suggestion) comes before the error rows.
    const qsizetype sugestao = texto.indexOf(QStringLiteral("TAURUS"));
    EXPECT_NE(sugestao, -1) << texto.toStdString();
    EXPECT_LT(sugestao, texto.indexOf(QStringLiteral("MARCA_ARMA"))) << texto.toStdString();
}

TEST_F(Relatorios, BothReportsNameTheLinesLeftOutAfterTheErrorRows) {
#ifdef _WIN32
    GTEST_SKIP() << "pdftotext is a tool of the Linux machines";
#endif
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
    // Line 2 skipped, the reading stopped at line 4.
    caixas.respostas = {QMessageBox::Yes, QMessageBox::No};
    Abre(ArquivoCsv("vendas.csv", {teste::LinhaCsv({{3, "taurus"}}), "curta", teste::LinhaCsv(),
                                   "outra", teste::LinhaCsv()}));
    dialogos.respostas.push_back(QDeCaminho(pasta / "erros.csv"));
    EscolheNoMenuErros(QStringLiteral("Exportar erros (CSV)..."));
    const std::string csv = teste::LeArquivo(pasta / "erros.csv");
    // One unbroken block is searched for, which also proves that both notes directly follow the
    // error row. They belong to lines and not to records, so their record, code, field and value
    // are empty.
    EXPECT_NE(csv.find("1;3;A Marca 'taurus' não foi encontrada na listagem;MARCA_ARMA;taurus\r\n"
                       ";;A linha 2 do arquivo não tem os 24 campos e foi ignorada: essa venda não "
                       "estará no arquivo de importação.;;\r\n"
                       ";;A leitura foi interrompida na linha 4: as linhas seguintes não foram "
                       "lidas e não estarão no arquivo de importação.;;\r\n"_cp),
              std::string::npos)
        << csv;

    dialogos.respostas.push_back(QDeCaminho(pasta / "relatorio.pdf"));
    EscolheNoMenuErros(QStringLiteral("Salvar relatório (PDF)..."));
    const std::string comando = "pdftotext -layout '" + (pasta / "relatorio.pdf").string() + "' '" +
                                (pasta / "relatorio.txt").string() + "'";
    ASSERT_EQ(std::system(comando.c_str()), 0);
    const QString texto = QString::fromUtf8(teste::LeArquivo(pasta / "relatorio.txt"));
    for (const QString& esperado :
         {QStringLiteral("Linhas ignoradas (menos de 24 campos): 1"),
          QStringLiteral("Leitura interrompida na linha 4"),
          QStringLiteral("Ignorada: não tem os 24 campos; essa venda não estará no arquivo de "
                         "importação."),
          QStringLiteral("Leitura interrompida: as linhas seguintes não foram lidas nem "
                         "conferidas.")}) {
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n"
                                              << texto.toStdString();
    }
    EXPECT_LT(texto.indexOf(QStringLiteral("MARCA_ARMA")),
              texto.indexOf(QStringLiteral("Ignorada: ")))
        << texto.toStdString();
}

TEST_F(Relatorios, BothReportsNameTheDataRecordsLostAndTheReplacedCharacters) {
#ifdef _WIN32
    GTEST_SKIP() << "pdftotext is a tool of the Linux machines";
#endif
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
    // UTF-8: line 1 goes on after its 24th field, record 2's buyer has a snowman.
    std::string texto;
    for (const char c :
         teste::LinhaCsv() + ";EXTRA\r\n" + teste::LinhaCsv({{24, "MARIA @"}}) + "\r\n") {
        // The text is turned into UTF-8 one character at a time. The snowman does not fit in a
        // single char, so an "@" holds its place until this is done.
        AcrescentaUtf8(texto, c);
    }
    // One byte gives way to the three bytes of U+2603. They are one character, so the reports must
    // show one "?" and a count of 1.
    texto.replace(texto.find('@'), 1, "\u2603");
    teste::EscreveArquivo(pasta / "vendas.csv", texto);
    Abre(pasta / "vendas.csv");
    // Both lines still count as records: extra data and a replaced character lose part of a line,
    // not the sale.
    ASSERT_EQ(Principal().RotuloQtdRegistros()->text(), QStringLiteral("2"));

    dialogos.respostas.push_back(QDeCaminho(pasta / "erros.csv"));
    EscolheNoMenuErros(QStringLiteral("Exportar erros (CSV)..."));
    EXPECT_EQ(teste::LeArquivo(pasta / "erros.csv"),
              std::string("Registro;Código;Erro;Campo;Valor\r\n"
                          ";;Linha 1: dados depois do 24º campo foram ignorados.;;\r\n"
                          "2;;\"Caractere que o Windows-1252 não tem trocado por \"\"?\"\".\";"
                          "NOME_CLIENTE;MARIA ?\r\n"_cp));

    dialogos.respostas.push_back(QDeCaminho(pasta / "relatorio.pdf"));
    EscolheNoMenuErros(QStringLiteral("Salvar relatório (PDF)..."));
    const std::string comando = "pdftotext -layout '" + (pasta / "relatorio.pdf").string() + "' '" +
                                (pasta / "relatorio.txt").string() + "'";
    ASSERT_EQ(std::system(comando.c_str()), 0);
    const QString pdf = QString::fromUtf8(teste::LeArquivo(pasta / "relatorio.txt"));
    for (const QString& esperado :
         {QStringLiteral("Linhas com dados ignorados: 1"),
          QStringLiteral("Caracteres trocados por \"?\": 1"),
          QStringLiteral("Dados ignorados depois do 24º campo: não estarão no arquivo de "
                         "importação."),
          QStringLiteral("NOME_CLIENTE"), QStringLiteral("MARIA ?")}) {
        EXPECT_TRUE(pdf.contains(esperado)) << esperado.toStdString() << "\n" << pdf.toStdString();
    }
}

TEST_F(Relatorios, AManyPagedReportNumbersEveryPage) {
#ifdef _WIN32
    GTEST_SKIP() << "pdftotext is a tool of the Linux machines";
#endif
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
    std::vector<std::string> linhas;
    // Each record gets its own unlisted brand, "MARCA 0" to "MARCA 299", so there are 300
    // different errors to fill the pages.
    for (int i = 0; i < 300; ++i)
        linhas.push_back(teste::LinhaCsv({{3, "MARCA " + std::to_string(i)}}));
    Abre(ArquivoCsv("muitos.csv", linhas));
    dialogos.respostas.push_back(QDeCaminho(pasta / "muitos.pdf"));
    EscolheNoMenuErros(QStringLiteral("Salvar relatório (PDF)..."));
    const std::string comando = "pdftotext '" + (pasta / "muitos.pdf").string() + "' '" +
                                (pasta / "muitos.txt").string() + "'";
    ASSERT_EQ(std::system(comando.c_str()), 0);
    const QString texto = QString::fromUtf8(teste::LeArquivo(pasta / "muitos.txt"));
    // pdftotext ends each page with a form feed, so counting them gives the number of pages
    // without pdfinfo.
    const int paginas = static_cast<int>(texto.count(QLatin1Char('\f')));
    // With a single page the loop below would prove nothing about numbering across pages.
    ASSERT_GT(paginas, 1);
    for (int pagina = 1; pagina <= paginas; ++pagina) {
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas)))
            << pagina;
    }
    // Every page A4.
    if (std::system("pdfinfo -v >/dev/null 2>&1") == 0) {
        // Here pdfinfo is optional: without it only the page sizes go unchecked, and the numbering
        // is still tested.
        const std::vector<QSizeF> tamanhos =
            TamanhosPaginas(pasta / "muitos.pdf", pasta / "muitos.info");
        // Two tools must agree on the page count, which also confirms the form feed count used
        // above.
        ASSERT_EQ(tamanhos.size(), static_cast<std::size_t>(paginas));
        for (const QSizeF& tamanho : tamanhos)
            EXPECT_TRUE(EhA4(tamanho)) << tamanho.width() << " x " << tamanho.height();
    }
    // Brand 299 belongs to the last record, so its error must have reached the report too.
    EXPECT_TRUE(texto.contains(QStringLiteral("A Marca 'MARCA 299' não foi encontrada")));
}

}  // namespace
}  // namespace quenvara
