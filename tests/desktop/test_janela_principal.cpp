// The main window: start-up with and without the lists, its layout and grids, opening files,
// the "Verificar" page's message, the double-clicks and the "&Salvar" action.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>

#include "apoio/AcessoSessao.h"
#include "apoio/Programa.h"
#include "app/DelegadoRegistro.h"
#include "app/ModeloTabela.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "base/Falha.h"
#include "desktop/CaixaMensagem.h"
#include "desktop/Cores.h"
#include "desktop/GuardaErros.h"
#include "desktop/InteracaoDesktop.h"
#include "desktop/TextoQt.h"
#include "lists/ArquivoListas.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::AoAbrir;
using teste::Clica;
using teste::DuploClique;
using teste::Q;

// The program's main window is driven here through its real widgets, while file dialogs and
// message boxes are replaced by recorders that give queued answers. Data comes in by three ways: a
// CSV file through the open dialog, a file dropped on the window, or records put straight into the
// session by CincoRegistros. The checks then read the labels, the two grids, the page in front and
// the record shown in the details window. Grid rows count from 0 and records from 1, and each grid
// ends with an empty row that names no record. Tests that switch to "Verificar" without a loaded
// file first mark one as open if they want no message.
class JanelaPrincipalTeste : public teste::ProgramaTeste {
  protected:
    QTableView* Registros() { return Principal().GradeRegistros(); }
    QTableView* Erros() { return Principal().GradeErros(); }

    // Five records, the 2nd and the 4th faulty; the error rows name records 4 and 2.
    void CincoRegistros() {
        // Record 2 gets two codes and record 4 one, so the error grid has rows 0 and 1 for record
        // 2, row 2 for record 4 and the empty row 3.
        for (int r = 1; r <= 5; ++r) {
            std::vector<int> codigos;
            if (r == 4) codigos = {kErroMarcaNaoEncontrada};
            if (r == 2) codigos = {kErroUfObrigatoria, kErroUfNaoEncontrada};
            teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(r), codigos);
        }
        // No file was read, so the flag is set by hand; without it a click on "Verificar" would
        // bring the message that no file is open.
        teste::AcessoSessao::DefineArquivoAberto(Dados(), true);
        // Comes after the records are added, so that the grids are filled with all five.
        teste::MostraTabelas(Dados());
    }

    // Drags `arquivo` from the file manager over the window and drops it there; false when the
    // window refused it on entry.
    bool Solta(const fs::path& arquivo) {
        // The events only point to this object and do not own it, so it must live until both have
        // been sent.
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(QDeCaminho(arquivo))});
        QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton,
                                Qt::NoModifier);
        QApplication::sendEvent(&Principal(), &entrada);
        // A window that refuses the entry gets no drop from the system either, so the simulated
        // drag ends here.
        if (!entrada.isAccepted()) return false;
        QDropEvent soltura(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Principal(), &soltura);
        // Events queued by the drop are handled before returning, so the caller can check the
        // outcome at once.
        QCoreApplication::processEvents();
        return true;
    }
};

TEST_F(JanelaPrincipalTeste, StartsWithTheListsLoadedQuietly) {
    EXPECT_FALSE(Principal().DeveEncerrar());
    EXPECT_TRUE(caixas.caixas.empty());
    // A fresh copy of the lists the fixture starts from, compared entry by entry with what the
    // program read from disk.
    const ListasReferencia esperadas = teste::ListasTeste();
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPaises),
              teste::Entradas(esperadas.ListaPaises));
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaPRelacionados),
              teste::Entradas(esperadas.ListaPRelacionados));
    EXPECT_EQ(teste::Entradas(Dados().Listas().ListaCalibres),
              teste::Entradas(esperadas.ListaCalibres));
    EXPECT_FALSE(Dados().ArquivoAberto());
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
}

TEST_F(JanelaPrincipalTeste, WithoutTheListsArchiveTheUserIsToldAndTheProgramEnds) {
    // The archive is read at start-up, so removing it has an effect only with the restart that
    // follows.
    fs::remove(CaminhoListas());
    Reinicia();
    // The window is still built; it only reports that the program should end, and this flag
    // carries that.
    EXPECT_TRUE(Principal().DeveEncerrar());
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].texto,
              Q(" As listas do Sistema não foram carregadas!\r O aplicativo será encerrado. \r "
                "A reinstalação do mesmo pode solucionar o problema."_cp));
    EXPECT_EQ(caixas.caixas[0].icone, QMessageBox::NoIcon);
}

TEST_F(JanelaPrincipalTeste, ADamagedListsArchiveIsReportedAndTheProgramGoesOnWithEmptyLists) {
    teste::EscreveArquivo(CaminhoListas(), "isto não é um arquivo de listas"_cp);
    // The same damaged archive is loaded directly first, to learn the text of the failure. The box
    // is then compared with that text and not with a copy of the wording.
    std::string textoArquivo;
    try {
        ListasReferencia listas;
        teste::InteracaoRoteirizada interacao;
        CarregaListas(listas, CaminhoListas(), interacao);
    } catch (const Falha& falha) {
        textoArquivo = falha.Texto();
    }
    // Shows that the loader did throw: with an empty text the comparison with the box would prove
    // little.
    ASSERT_FALSE(textoArquivo.empty());

    Reinicia();
    // A damaged archive differs from a missing one: the user gets an error box, but the program
    // goes on.
    EXPECT_FALSE(Principal().DeveEncerrar());
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].icone, QMessageBox::Critical);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Quenvara"));
    EXPECT_EQ(caixas.caixas[0].texto, Q(TextoDoErro(textoArquivo)));
    // Nothing of the damaged archive may remain, not even a part read before the failure.
    EXPECT_EQ(Dados().Listas().ListaPaises.Tamanho(), 0u);
    EXPECT_EQ(Dados().Listas().ListaMarcas.Tamanho(), 0u);
    // The rest of the set-up ran all the same.
    EXPECT_EQ(Registros()->columnWidth(0), 78);
    EXPECT_EQ(Erros()->columnWidth(2), 0);
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
}

// The main window's figures as designed: the window, the page control, and each control with its
// name in the form, its place (width and height 0: only the position counts; top 0: the top is
// the layout's) and its text.
using LugarControle = teste::LugarControle<JanelaPrincipal>;
// Expected figures are kept apart from the checks, so a change of layout is made in one table and
// the test's loop stays as it is.
struct FigurasJanelaPrincipal {
    QSize janela;
    QRect paginas;
    std::vector<LugarControle> controles;
};
// Each control is given as a function of the window, because the table is built without one; the
// test calls it on the window under test. The value labels have an empty text since no file is
// loaded yet.
FigurasJanelaPrincipal FigurasPrincipal() {
    return {
        QSize(719, 469),
        QRect(0, 16, 713, 441),
        {
            {[](const JanelaPrincipal& j) -> QWidget* { return j.BotaoAbrir(); },
             "BT_Abrir",
             {8, 32, 57, 21},
             QStringLiteral("&Abrir")},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.BotaoSalvar(); },
             "BT_Salvar",
             {80, 32, 57, 21},
             QStringLiteral("&Salvar")},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.GrupoArquivo(); },
             "GroupBox1",
             {0, 80, 681, 113},
             QStringLiteral("Informações do Arquivo")},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.LegendaNomeArquivo(); },
             "Label1",
             {8, 24, 0, 0},
             QStringLiteral("Nome do Arquivo")},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.RotuloNomeArquivo(); },
             "Label13",
             {112, 24, 0, 0},
             QString()},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.LegendaTamanho(); },
             "Label2",
             {8, 48, 0, 0},
             QStringLiteral("Tamanho: ")},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.RotuloTamanho(); },
             "Label4",
             {112, 48, 0, 0},
             QString()},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.LegendaQtdRegistros(); },
             "Label3",
             {8, 72, 0, 0},
             QStringLiteral("Qtd Registros:")},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.RotuloQtdRegistros(); },
             "Label5",
             {112, 72, 0, 0},
             QString()},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.GradeRegistros(); },
             "StringGrid1",
             {16, 24, 681, 120},
             QString()},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.GrupoErros(); },
             "GroupBox2",
             {16, 176, 673, 209},
             QStringLiteral("Erros no Arquivo")},
            // The error grid's top is below its box's caption (TheErrorGridStandsInside...).
            {[](const JanelaPrincipal& j) -> QWidget* { return j.GradeErros(); },
             "GridErros",
             {8, 0, 0, 0},
             QString()},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.LegendaTotalErros(); },
             "Label6",
             {8, 184, 0, 0},
             QStringLiteral("Total de erros:")},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.RotuloTotalErros(); },
             "Label7",
             {80, 184, 0, 0},
             QString()},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.RotuloCodificacao(); },
             "LabelCodificacao",
             {8, 204, 0, 0},
             QString()},
            {[](const JanelaPrincipal& j) -> QWidget* { return j.RotuloRevalidacao(); },
             "LabelRevalidacao",
             {8, 228, 0, 0},
             QString()},
            // It wraps its lines in the room it is given: eight of them, for the skipped lines,
            // the lines with data ignored, the records with replaced characters and a stopped
            // reading.
            {[](const JanelaPrincipal& j) -> QWidget* { return j.RotuloLinhasIgnoradas(); },
             "LabelLinhasIgnoradas",
             {8, 252, 673, 112},
             QString()},
        },
    };
}

TEST_F(JanelaPrincipalTeste, IsLaidOutAsDesigned) {
    const FigurasJanelaPrincipal figuras = FigurasPrincipal();
    EXPECT_EQ(Principal().windowTitle(), QStringLiteral("Quenvara"));
    EXPECT_EQ(Principal().size(), figuras.janela);
    // It grows and maximizes from its designed size (test_tamanho_janelas.cpp).
    EXPECT_EQ(Principal().minimumSize(), figuras.janela);
    EXPECT_TRUE(Principal().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(Principal().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(Principal().font().pixelSize(), 11);

    EXPECT_EQ(Paginas()->geometry(), figuras.paginas);
    // The third page, "Resumo", is laid out in test_pagina_resumo.cpp.
    ASSERT_EQ(Paginas()->count(), 3);
    EXPECT_EQ(Paginas()->tabText(0), QStringLiteral("Abrir"));
    EXPECT_EQ(Paginas()->tabText(1), QStringLiteral("Verificar"));
    EXPECT_EQ(Paginas()->widget(0), Principal().PaginaAbrir());
    EXPECT_EQ(Paginas()->widget(1), Principal().PaginaVerificar());

    for (const LugarControle& lugar : figuras.controles) {
        // The accessor's result is checked for null before use, and the object name ties the
        // accessor to the intended control.
        QWidget* controle = lugar.controle(Principal());
        ASSERT_NE(controle, nullptr) << lugar.nome;
        EXPECT_EQ(controle->objectName(), QString::fromLatin1(lugar.nome));
        EXPECT_EQ(controle->x(), lugar.lugar.x()) << lugar.nome;
        // The error grid is the entry with top 0; its vertical place depends on the style and has
        // a test of its own.
        if (lugar.lugar.y() > 0) {
            EXPECT_EQ(controle->y(), lugar.lugar.y()) << lugar.nome;
        }
        // Labels have width 0 in the table because their size follows their text and font.
        if (lugar.lugar.width() > 0) {
            EXPECT_EQ(controle->size(), lugar.lugar.size()) << lugar.nome;
        }
        EXPECT_EQ(teste::TextoMostrado(controle), lugar.texto) << lugar.nome;
    }
    // The labels of the file's state stand in the "Abrir" page's area, with its buttons.
    for (QWidget* controle : {static_cast<QWidget*>(Principal().BotaoAbrir()),
                              static_cast<QWidget*>(Principal().RotuloCodificacao()),
                              static_cast<QWidget*>(Principal().RotuloRevalidacao()),
                              static_cast<QWidget*>(Principal().RotuloLinhasIgnoradas())}) {
        // Positions are relative to the parent, so the coordinates above hold only while these
        // controls are children of this area.
        EXPECT_EQ(controle->parentWidget(), Principal().AreaAbrir())
            << controle->objectName().toStdString();
    }
    for (QLabel* valor : {Principal().RotuloNomeArquivo(), Principal().RotuloTamanho(),
                          Principal().RotuloQtdRegistros(), Principal().RotuloTotalErros()}) {
        EXPECT_EQ(CorTexto(valor), kCorMarinho) << valor->objectName().toStdString();
    }
    // The label and the bar of a load exist from the start but stay hidden until a load begins.
    EXPECT_TRUE(Principal().RotuloCarga()->isHidden());
    auto* gauge = Principal().BarraCarga();
    EXPECT_TRUE(gauge->isHidden());
    EXPECT_EQ(gauge->minimum(), 0);
    EXPECT_EQ(gauge->maximum(), 100);
    EXPECT_EQ(gauge->maximumHeight(), 28);
}

TEST_F(JanelaPrincipalTeste, GridsShowTheHeadersAndWidthsAndNeverTheStatusColumn) {
    QAbstractItemModel* modelo = Registros()->model();
    ASSERT_EQ(modelo->columnCount(), 25);
    // Widths come from the header's length: (characters + 5) * 6 pixels. A header of 8 characters
    // gives 13 * 6 = 78, and one of 28 gives 33 * 6 = 198, the two figures checked after the loop.
    for (int coluna = 0; coluna < 25; ++coluna) {
        const QString cabecalho = modelo->headerData(coluna, Qt::Horizontal).toString();
        EXPECT_EQ(cabecalho, QDeCp(kCabecalhoRegistro[static_cast<std::size_t>(coluna)]));
        EXPECT_EQ(Registros()->columnWidth(coluna), (cabecalho.size() + 5) * 6) << coluna;
    }
    EXPECT_EQ(Registros()->columnWidth(0), 78);
    EXPECT_EQ(Registros()->columnWidth(1), 198);

    QAbstractItemModel* erros = Erros()->model();
    ASSERT_EQ(erros->columnCount(), 3);
    EXPECT_EQ(erros->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Registro"));
    EXPECT_EQ(erros->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Erro"));
    EXPECT_EQ(erros->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cod_Erro"));
    EXPECT_EQ(Erros()->columnWidth(0), 53);
    EXPECT_EQ(Erros()->columnWidth(1), 433);
    // The code column stays in the model, where the program can read it, but width 0 keeps it from
    // the user.
    EXPECT_EQ(Erros()->columnWidth(2), 0);

    for (QTableView* grade : {Registros(), Erros()}) {
        // With nothing loaded each grid shows one empty row, selected.
        EXPECT_EQ(grade->model()->rowCount(), 1);
        EXPECT_TRUE(grade->selectionModel()->isRowSelected(0, QModelIndex()));
        EXPECT_EQ(grade->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The view's triggers and the model's flags are separate guards against editing, and both
        // are checked.
        EXPECT_FALSE(grade->model()->flags(grade->model()->index(0, 0)) & Qt::ItemIsEditable);
        EXPECT_TRUE(grade->verticalHeader()->isHidden());
    }
}

TEST_F(JanelaPrincipalTeste, TheErrorGridStandsInsideItsGroupBox) {
    QGroupBox* grupo = Principal().GrupoErros();
    // Below the caption and the frame's top line, where the style puts the box's contents, and
    // above the total's label, as wide as the layout has it.
    EXPECT_GE(Erros()->y(), grupo->contentsRect().top());
    EXPECT_GE(Erros()->y(), 16);
    // The bottom is fixed while the top may move with the style: 16 + 153 is the first pixel below
    // the grid, and 1 less, 168, its last. A taller caption therefore makes the grid shorter and
    // never pushes it over the label at 184.
    EXPECT_EQ(Erros()->geometry().bottom(), 16 + 153 - 1);
    EXPECT_LT(Erros()->geometry().bottom(), Principal().LegendaTotalErros()->y());
    EXPECT_EQ(Erros()->width(), 649);
}

TEST_F(JanelaPrincipalTeste, ALongFileNameIsShortenedInItsMiddleWithTheWholeNameAsItsHint) {
    // A folder name of 120 letters makes the path too long for the label, and the accented folder
    // checks that the path's characters survive the conversion.
    const fs::path funda = pasta / std::string(120, 'p') / fs::path(u8"vendas de março");
    fs::create_directories(funda);
    const fs::path csv = funda / "muitas vendas.csv";
    teste::EscreveArquivo(csv, teste::LinhaCsv() + "\r\n");
    Abre(csv);
    const QString texto = NomeArquivoMostrado();
    EXPECT_TRUE(texto.contains(QChar(0x2026))) << texto.toStdString();
    // The end of the path is kept because it holds the file's name; the cut falls before it.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("muitas vendas.csv"))) << texto.toStdString();
    EXPECT_LE(Principal().RotuloNomeArquivo()->geometry().right(),
              Principal().GrupoArquivo()->width());
    // The hint has the full path, which the shortened label no longer shows.
    EXPECT_EQ(Principal().RotuloNomeArquivo()->toolTip(), QDeCaminho(csv));
}

TEST_F(JanelaPrincipalTeste, TheOpenDialogStartsInTheFolderOfTheLastFileAcrossRuns) {
    const fs::path outra = pasta / "outra pasta";
    fs::create_directory(outra);
    const fs::path csv = outra / "vendas.csv";
    teste::EscreveArquivo(csv, teste::LinhaCsv() + "\r\n");
    Abre(csv);
    // The folder has to outlive the program's objects, so it must be stored somewhere that the new
    // start reads.
    Reinicia();
    dialogos.respostas.push_back(QString());  // cancelled
    MostraPrincipal();
    Clica(Principal().BotaoAbrir());
    // The recorder is not reset by the restart: the first dialog belongs to Abre and the second to
    // the click above.
    ASSERT_EQ(dialogos.dialogos.size(), 2u);
    EXPECT_EQ(CaminhoDeQ(dialogos.dialogos[1].pasta), outra);
}

TEST_F(JanelaPrincipalTeste, EnterOnARowOpensItsDetailsAsADoubleClickDoes) {
    CincoRegistros();
    ClicaPagina(Principal().PaginaVerificar());
    // The click comes first because Enter acts on the selected row; the key alone would act on
    // whatever row was selected before.
    const auto enter = [](QTableView* grade, int linha) {
        teste::ClicaLinha(grade, linha);
        teste::Tecla(grade, Qt::Key_Return);
    };
    // Row 2 of the records grid is the third record, whereas row 0 of the error grid leads to the
    // record it names, number 2.
    EXPECT_EQ(DetalhesAbertosPor([&] { enter(Registros(), 2); }), 3);
    EXPECT_EQ(DetalhesAbertosPor([&] { enter(Erros(), 0); }), 2);
    // The empty last row opens nothing.
    EXPECT_EQ(DetalhesAbertosPor([&] { enter(Registros(), 5); }), -1);
}

TEST_F(JanelaPrincipalTeste, ALongCellEndsTheSameWayInAFaultyRowAsInANormalOne) {
    CincoRegistros();
    // The option is built by hand, with the grid's font and a cell 60 pixels wide, so the
    // delegate's shortening can be checked without painting.
    QStyleOptionViewItem opcao;
    opcao.initFrom(Registros());
    opcao.rect = QRect(0, 0, 60, 16);
    const QString longo = QStringLiteral("LOJA DE ARMAS E MUNICOES DO INTERIOR LTDA");
    const QString mostrado = DelegadoRegistro::TextoMostrado(longo, opcao);
    EXPECT_TRUE(mostrado.endsWith(QChar(0x2026))) << mostrado.toStdString();
    // Two pixels of the cell's 60 are left free, so the text with its ellipsis has to fit in 58.
    EXPECT_LE(opcao.fontMetrics.horizontalAdvance(mostrado), 60 - 2);
    // A text that fits comes back unchanged, with no ellipsis.
    EXPECT_EQ(DelegadoRegistro::TextoMostrado(QStringLiteral("SP"), opcao), QStringLiteral("SP"));
}

TEST_F(JanelaPrincipalTeste, OpeningAFileWithErrorsBringsVerificarForward) {
    // Record 2 has one error and record 3 two: a lone tab counts as blank, which breaks both the
    // rule that a state is required and the rule that it be in the list.
    const fs::path csv = ArquivoCsv(
        "vendas.csv",
        {teste::LinhaCsv(), teste::LinhaCsv({{3, "MARCA NOVA"}}), teste::LinhaCsv({{16, "\t"}})});
    Abre(csv);

    ASSERT_EQ(dialogos.dialogos.size(), 1u);
    EXPECT_EQ(dialogos.dialogos[0].titulo, QStringLiteral("Selecione o arquivo"));
    EXPECT_EQ(dialogos.dialogos[0].filtro, QStringLiteral("Arquivos CSV (*.csv)"));
    EXPECT_TRUE(caixas.caixas.empty());

    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    EXPECT_EQ(NomeArquivoMostrado(), QDeCaminho(csv));
    EXPECT_EQ(TamanhoMostrado(), QString::number(fs::file_size(csv)) + QStringLiteral(" bytes"));
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("3"));
    EXPECT_EQ(TotalErrosMostrado(),
              QStringLiteral("3"));  // a brand, then a blank UF (codes 8 and 2)
    EXPECT_TRUE(Dados().ArquivoAberto());
    EXPECT_TRUE(Principal().RotuloCarga()->isHidden());
    EXPECT_TRUE(Principal().BarraCarga()->isHidden());

    QAbstractItemModel* modelo = Registros()->model();
    // Three records and the empty last row; the error grid below has 4 rows for the same reason,
    // with three errors.
    ASSERT_EQ(modelo->rowCount(), 4);
    const bool faltosos[] = {false, true, true, false};
    for (int linha = 0; linha < 4; ++linha) {
        // The mark is asked for in column 5, which is not the faulty column of either record: it
        // belongs to the whole row.
        EXPECT_EQ(modelo->index(linha, 5).data(PapelFaltoso).toBool(), faltosos[linha]) << linha;
    }
    EXPECT_EQ(modelo->index(1, 3).data().toString(), QStringLiteral("MARCA NOVA"));
    EXPECT_EQ(Erros()->model()->rowCount(), 4);
    EXPECT_EQ(Erros()->model()->index(0, 0).data().toString(), QStringLiteral("2"));
}

TEST_F(JanelaPrincipalTeste, OpeningAFileWithoutErrorsLeavesAbrirInFrontAndNoTraceOfTheLastFile) {
    // The first file has more records and errors than the second, so rows left over from it would
    // be seen in the checks below.
    Abre(ArquivoCsv("erros.csv", {teste::LinhaCsv({{3, "X"}}), teste::LinhaCsv({{3, "Y"}}),
                                  teste::LinhaCsv({{4, "Z"}})}));
    Abre(ArquivoCsv("certo.csv", {teste::LinhaCsv()}));

    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("1"));
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
    ASSERT_EQ(Registros()->model()->rowCount(), 2);
    // Row 1 held a faulty record in the first file. It is now the empty row and must have lost
    // both its mark and its text.
    EXPECT_FALSE(Registros()->model()->index(1, 0).data(PapelFaltoso).toBool());
    EXPECT_TRUE(Registros()->model()->index(1, 0).data().toString().isEmpty());
    EXPECT_EQ(Erros()->model()->rowCount(), 1);
}

TEST_F(JanelaPrincipalTeste, CancellingTheDialogOrChoosingAMissingFileDoesNothing) {
    // An empty path is how the dialog reports a cancel; the second answer names a file that does
    // not exist.
    dialogos.respostas = {QString(), QDeCaminho(pasta / "nao_existe.csv")};
    MostraPrincipal();
    Clica(Principal().BotaoAbrir());
    Clica(Principal().BotaoAbrir());
    EXPECT_EQ(dialogos.dialogos.size(), 2u);
    // Neither case brings a message, and the missing file leaves the name label empty as if
    // nothing had been chosen.
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_TRUE(NomeArquivoMostrado().isEmpty());
    EXPECT_FALSE(Dados().ArquivoAberto());
}

TEST_F(JanelaPrincipalTeste, AShortLineIsAskedAboutInTheDesktopsOwnBox) {
    caixas.respostas = {QMessageBox::No};
    Abre(ArquivoCsv("curto.csv", {teste::LinhaCsv(), "a;b;c"}));
    // The question about the line comes first, and the answer No brings the notice that the import
    // was cancelled.
    ASSERT_EQ(caixas.caixas.size(), 2u);
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Erro na importação"));
    EXPECT_EQ(caixas.caixas[0].botoes, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(caixas.caixas[0].texto.startsWith(QStringLiteral("A linha 2 do arquivo CSV")));
    EXPECT_EQ(caixas.caixas[1].texto,
              Q("Importação Cancelada!\rFaça a correção do arquivo e tente novamete."_cp));
    // The record read before the short line is kept, and the file counts as open although the
    // import stopped.
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("1"));
    EXPECT_TRUE(Dados().ArquivoAberto());
}

TEST_F(JanelaPrincipalTeste, WhileAFileLoadsTheAbrirPageShowsTheLabelGaugeAndCount) {
    // The file is dropped on the window while "Verificar" is in front.
    ClicaPagina(Principal().PaginaVerificar());
    ASSERT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    caixas.caixas.clear();
    // The starting values are the opposite of what is expected, so the test fails if the question
    // never comes during the load.
    struct Vista {
        int pagina = -1;
        bool rotulo = false;
        bool gauge = false;
        QString texto;
    } vista;
    // The question about the short third line comes in the middle of the load.
    CaixaMensagem::DefineResposta([&](const CaixaMostrada& caixa) {
        // Boxes without a Yes button are only acknowledged, so a later notice cannot overwrite
        // what was noted in the middle of the load.
        if (!(caixa.botoes & QMessageBox::Yes)) return QMessageBox::Ok;
        // Taken while the load waits for the answer, the one moment when the test can see the
        // window at work.
        vista = {Paginas()->currentIndex(), !Principal().RotuloCarga()->isHidden(),
                 !Principal().BarraCarga()->isHidden(), Principal().RotuloCarga()->text()};
        return QMessageBox::Yes;
    });
    ASSERT_TRUE(Solta(ArquivoCsv(
        "vendas.csv", {teste::LinhaCsv(), teste::LinhaCsv(), "curta", teste::LinhaCsv()})));
    EXPECT_EQ(vista.pagina, 0);
    EXPECT_TRUE(vista.rotulo);
    EXPECT_TRUE(vista.gauge);
    EXPECT_EQ(vista.texto, QStringLiteral("Validando Arquivo..."));
    EXPECT_TRUE(Principal().RotuloCarga()->isHidden());
    EXPECT_TRUE(Principal().BarraCarga()->isHidden());
    // Four lines less the short one: the answer Yes skips that line and the load goes on to the
    // last.
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("3"));
}

TEST_F(JanelaPrincipalTeste, DroppingACsvFileOpensIt) {
    const fs::path csv = ArquivoCsv("solto.csv", {teste::LinhaCsv({{3, "NOVA"}})});
    const fs::path texto = pasta / "notas.txt";
    teste::EscreveArquivo(texto, "x");
    // Refused on entry because of its type, so no drop is sent and the window keeps its empty file
    // name.
    EXPECT_FALSE(Solta(texto));
    EXPECT_TRUE(NomeArquivoMostrado().isEmpty());

    EXPECT_TRUE(Solta(csv));
    EXPECT_EQ(NomeArquivoMostrado(), QDeCaminho(csv));
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("1"));
    // A dropped file already has its path, so the open dialog must not appear.
    EXPECT_TRUE(dialogos.dialogos.empty());
}

TEST_F(JanelaPrincipalTeste, VerificarTellsThatNoFileIsOpenOnlyBeforeALoad) {
    ClicaPagina(Principal().PaginaVerificar());
    EXPECT_EQ(caixas.Textos(),
              std::vector<QString>{QStringLiteral("Não foi aberto nenhum arquivo!")});
    EXPECT_EQ(caixas.caixas[0].legenda, QStringLiteral("Quenvara"));
    EXPECT_EQ(Paginas()->currentIndex(), 1);  // the page is shown all the same

    ClicaPagina(Principal().PaginaAbrir());
    // Only the flag is set, with no records: the message depends on a file being open and not on
    // the grid having rows.
    teste::AcessoSessao::DefineArquivoAberto(Dados(), true);
    ClicaPagina(Principal().PaginaVerificar());
    // Still the one box from the first visit to the page.
    EXPECT_EQ(caixas.caixas.size(), 1u);
}

TEST_F(JanelaPrincipalTeste, DoubleClickingTheHeaderActsOnTheSelectedRecord) {
    CincoRegistros();
    ClicaPagina(Principal().PaginaVerificar());
    // The selection matters because the place clicked in the header names a column and no row; row
    // 2 gives record 3.
    teste::ClicaLinha(Registros(), 2);
    // Mouse events go to the viewport of a Qt item view, and the header is such a view.
    QWidget* cabecalho = Registros()->horizontalHeader()->viewport();
    EXPECT_EQ(DetalhesAbertosPor([&] { DuploClique(cabecalho, QPoint(5, 5)); }), 3);
}

TEST_F(JanelaPrincipalTeste, DoubleClickingARecordOpensItsDetailsButTheEmptyLastRowOpensNothing) {
    CincoRegistros();
    ClicaPagina(Principal().PaginaVerificar());
    QAbstractItemModel* modelo = Registros()->model();
    // visualRect gives coordinates of the viewport, the same widget that receives the
    // double-click. Row 3 holds record 4.
    const QPoint registro4 = Registros()->visualRect(modelo->index(3, 1)).center();
    EXPECT_EQ(DetalhesAbertosPor([&] { DuploClique(Registros()->viewport(), registro4); }), 4);

    // The last row must be on screen before its rectangle is taken, since a point outside the
    // viewport could not be clicked.
    Registros()->scrollToBottom();
    const QPoint vazia = Registros()->visualRect(modelo->index(5, 1)).center();
    EXPECT_EQ(DetalhesAbertosPor([&] { DuploClique(Registros()->viewport(), vazia); }), -1);
    // The details window still has the record of the first double-click: the empty row did not
    // replace it.
    EXPECT_EQ(Detalhes().RegistroMostrado(), 4);
}

TEST_F(JanelaPrincipalTeste, WithNothingLoadedADoubleClickOpensNothing) {
    ClicaPagina(Principal().PaginaVerificar());
    ASSERT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    // Each grid's one empty row, and each grid's header (which acts on the selected row).
    EXPECT_EQ(DetalhesAbertosPor([&] { teste::DuploCliqueLinha(Registros(), 0); }), -1);
    EXPECT_EQ(DetalhesAbertosPor([&] { teste::DuploCliqueLinha(Erros(), 0); }), -1);
    // Here the selected row is the empty one, so a double-click on the header has no record to act
    // on.
    for (QTableView* grade : {Registros(), Erros()}) {
        EXPECT_EQ(DetalhesAbertosPor(
                      [&] { DuploClique(grade->horizontalHeader()->viewport(), QPoint(5, 5)); }),
                  -1);
    }
}

TEST_F(JanelaPrincipalTeste, DoubleClickingAnErrorOpensTheRecordItNames) {
    CincoRegistros();
    ClicaPagina(Principal().PaginaVerificar());
    QAbstractItemModel* modelo = Erros()->model();
    ASSERT_EQ(modelo->rowCount(), 4);
    // Row 0 names record 2, so the record comes from the row's content and not from its position.
    const QPoint primeiroErro = Erros()->visualRect(modelo->index(0, 0)).center();
    EXPECT_EQ(DetalhesAbertosPor([&] { DuploClique(Erros()->viewport(), primeiroErro); }), 2);
    // Clicked in the text column this time: any of the two visible columns leads to the record in
    // column 0.
    const QPoint terceiroErro = Erros()->visualRect(modelo->index(2, 1)).center();
    EXPECT_EQ(DetalhesAbertosPor([&] { DuploClique(Erros()->viewport(), terceiroErro); }), 4);

    // The empty last row opens nothing and leaves the record chosen before.
    const QPoint vazia = Erros()->visualRect(modelo->index(3, 0)).center();
    EXPECT_EQ(DetalhesAbertosPor([&] { DuploClique(Erros()->viewport(), vazia); }), -1);
    EXPECT_EQ(Detalhes().RegistroMostrado(), 4);
}

TEST_F(JanelaPrincipalTeste, FaultyRecordsArePaintedReddishSelectedOrNot) {
    CincoRegistros();
    ClicaPagina(Principal().PaginaVerificar());
    // Selects record 2, so that one picture holds a faulty row that is selected and another,
    // record 4, that is not.
    teste::ClicaLinha(Registros(), 1);
    const QImage imagem = Registros()->viewport()->grab().toImage();
    auto cor = [&](int linha, int coluna) {
        // One pixel is read, 3 from the cell's right edge and at mid height. It shows the
        // background only while the cell's text does not reach that far.
        const QRect celula = Registros()->visualRect(Registros()->model()->index(linha, coluna));
        return QColor(imagem.pixel(celula.right() - 3, celula.center().y()));
    };
    // The selection colour must not cover the fault's: both cells of the selected row have the
    // reddish background.
    EXPECT_EQ(cor(1, 0), kCorFundoFaltoso);  // record 2, selected
    EXPECT_EQ(cor(1, 2), kCorFundoFaltoso);
    EXPECT_EQ(cor(3, 0), kCorFundoFaltoso);  // record 4, not selected
    EXPECT_NE(cor(0, 0), kCorFundoFaltoso);  // record 1 keeps the normal look
    // Record 3 lies between the two faulty ones and shows that the colour does not spread to its
    // neighbours.
    EXPECT_NE(cor(2, 0), kCorFundoFaltoso);
}

TEST_F(JanelaPrincipalTeste, ALoadShowsItsLabelGaugeAndCountUntilItEnds) {
    // The test's own object works on the window's real widgets, so each stage of a load can be
    // held and examined without a file.
    InteracaoDesktop interacao({&Principal(), Paginas(), Principal().RotuloCarga(),
                                Principal().BarraCarga(), Principal().RotuloQtdRegistros()});
    ClicaPagina(Principal().PaginaVerificar());
    caixas.caixas.clear();
    interacao.InicioCarga("Validando Arquivo...");
    // The start of a load brings "Abrir" forward, since the label and the bar would not be seen
    // from "Verificar".
    EXPECT_EQ(Paginas()->currentIndex(), 0);
    EXPECT_FALSE(Principal().RotuloCarga()->isHidden());
    EXPECT_EQ(Principal().RotuloCarga()->text(), QStringLiteral("Validando Arquivo..."));
    EXPECT_FALSE(Principal().BarraCarga()->isHidden());
    EXPECT_EQ(Principal().BarraCarga()->value(), 0);

    // The first number is the bar's percentage and the second the count of records, which goes to
    // the file's label.
    interacao.ProgressoCarga(42, 7);
    EXPECT_EQ(Principal().BarraCarga()->value(), 42);
    interacao.FimCarga();
    EXPECT_TRUE(Principal().RotuloCarga()->isHidden());
    EXPECT_TRUE(Principal().BarraCarga()->isHidden());
    // The end hides the label and the bar but leaves the last count in place.
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("7"));
}

TEST_F(JanelaPrincipalTeste, SalvarRefusesWithoutAFileAndWithErrors) {
    ClicaSalvar();
    EXPECT_EQ(caixas.Textos(),
              std::vector<QString>{QStringLiteral("Não foi aberto nenhum arquivo!")});

    Abre(ArquivoCsv("erros.csv", {teste::LinhaCsv({{6, "CALIBRE NOVO"}})}));
    // Drops the first refusal, so the next comparison holds the answer to the second attempt
    // alone.
    caixas.caixas.clear();
    ClicaSalvar();
    EXPECT_EQ(caixas.Textos(), std::vector<QString>{QStringLiteral(
                                   "O arquivo não poderá ser salvo enquanto existirem erros!")});
    EXPECT_EQ(dialogos.dialogos.size(), 1u);  // only the open dialog: no folder was asked for
}

TEST_F(JanelaPrincipalTeste, AWholeRunFromAbrirToTheImportFile) {
    Abre(ArquivoCsv("vendas.csv", {teste::LinhaCsv(), teste::LinhaCsv({{7, "SN2"}})}));
    // Saving is refused while there are errors, so the rest of the run has no meaning unless this
    // holds.
    ASSERT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
    const fs::path saida = pasta / "saida";
    fs::create_directory(saida);

    // An empty answer is a cancel here too. It must end the saving silently, with no box and no
    // file written.
    dialogos.respostas.push_back(QString());  // first the user cancels the folder chooser
    ClicaSalvar();
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_TRUE(fs::is_empty(saida));

    dialogos.respostas.push_back(QDeCaminho(saida));
    ClicaSalvar();
    // The open dialog, the cancelled folder chooser and the accepted one; index 2 is therefore the
    // last.
    ASSERT_EQ(dialogos.dialogos.size(), 3u);
    EXPECT_EQ(dialogos.dialogos[2].titulo, QStringLiteral("Gerar Arquivo"));
    EXPECT_EQ(caixas.Textos(),
              std::vector<QString>{QStringLiteral("O arquivo TORVANEXA_20_03_2024.vld gerado\n foi "
                                                  "salvo no diretório selecionado!\n") +
                                   QDeCaminho(saida)});
    const fs::path vld = saida / "TORVANEXA_20_03_2024.vld";
    ASSERT_TRUE(fs::exists(vld));
    // The folder's whole content is compared, so a temporary or second file left beside the result
    // would fail the test.
    EXPECT_EQ(std::vector<std::string>{"TORVANEXA_20_03_2024.vld"}, [&] {
        std::vector<std::string> nomes;
        for (const auto& entrada : fs::directory_iterator(saida))
            nomes.push_back(entrada.path().filename().string());
        return nomes;
    }());

    EXPECT_GT(fs::file_size(vld), 0u);
}

}  // namespace
}  // namespace quenvara
