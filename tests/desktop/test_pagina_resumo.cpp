// The main window's "Resumo" page: the errors grouped by value, kept current, a group's first
// record opened in the details window, and which fix each group offers. The fixes themselves,
// the same from this page as from the details window, are in test_inclusao.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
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

using teste::AoAbrir;
using teste::Clica;
using teste::LinhaCsv;
using teste::Q;

// A list's last entry.
std::string Ultima(const ListaTextos& lista) {
    return lista.Tamanho() ? std::string(lista.Entrada(lista.Tamanho() - 1)) : std::string();
}

class PaginaResumoTeste : public teste::ProgramaTeste {
  protected:
    QTableView* Grade() { return Resumo().Grade(); }
    QPushButton* Detalhar() { return Resumo().BotaoDetalhes(); }
    QPushButton* Incluir() { return Resumo().BotaoIncluir(); }
    QPushButton* Relacionar() { return Resumo().BotaoRelacionar(); }
    void MostraResumo() { ClicaPagina(Resumo().Pagina()); }

    // The grid's rows as the user reads them, cell by cell.
    std::vector<std::vector<QString>> Linhas() {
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
    void Escolhe(int linha) { teste::ClicaLinha(Grade(), linha); }

    // Four records: a brand in small letters twice, an unknown country, a misspelt brand.
    void AbreQuatroRegistros() {
        Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "taurus"}}), LinhaCsv({{3, "taurus"}}),
                                       LinhaCsv({{19, "ALEMANIA"}}), LinhaCsv({{3, "GLOKC"}})}));
        caixas.caixas.clear();
    }

    void TearDown() override {
        Relacao().hide();
        Detalhes().hide();
    }
};

TEST_F(PaginaResumoTeste, IsAThirdPageAfterTheTwoOthers) {
    ASSERT_EQ(Paginas()->count(), 3);
    EXPECT_EQ(Paginas()->tabText(0), QStringLiteral("Abrir"));
    EXPECT_EQ(Paginas()->tabText(1), QStringLiteral("Verificar"));
    EXPECT_EQ(Paginas()->tabText(2), QStringLiteral("Resumo"));
    EXPECT_EQ(Paginas()->widget(2), Resumo().Pagina());
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));

    // The grid and the buttons stand in one group box.
    auto* grupo = qobject_cast<QGroupBox*>(Grade()->parentWidget());
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->title(), QStringLiteral("Erros agrupados por valor"));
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
    const std::pair<QWidget*, const char*> nomes[] = {
        {Resumo().Pagina(), "TabSheet3"},
        {grupo, "GroupBoxResumo"},
        {Grade(), "GridResumo"},
        {Detalhar(), "BT_Resumo_Detalhes"},
        {Incluir(), "BT_Resumo_Incluir"},
        {Relacionar(), "BT_Resumo_Relacionar"},
        {Resumo().RotuloTotais(), "LabelGruposResumo"}};
    for (const auto& [controle, nome] : nomes) {
        EXPECT_EQ(controle->objectName(), QString::fromLatin1(nome));
        EXPECT_TRUE(Principal().isAncestorOf(controle)) << nome;
    }
    // Every control of the page lies inside the page, as the window shows it.
    MostraResumo();
    EXPECT_TRUE(Resumo().Pagina()->rect().contains(grupo->geometry()));
    for (QWidget* controle :
         {static_cast<QWidget*>(Grade()), static_cast<QWidget*>(Detalhar()),
          static_cast<QWidget*>(Incluir()), static_cast<QWidget*>(Relacionar())}) {
        EXPECT_TRUE(grupo->rect().contains(controle->geometry()))
            << controle->objectName().toStdString();
    }
}

TEST_F(PaginaResumoTeste, ShowsTheGroupsOfTheLoadLargestFirst) {
    AbreQuatroRegistros();
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Verificar"));
    MostraResumo();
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
    EXPECT_EQ(Grade()->currentIndex().row(), 0);
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(PaginaResumoTeste, ARecordsCellShowsTheFirstFiveNumbersAndTheHintMore) {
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
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Resumo"));
    EXPECT_EQ(Grade()->model()->rowCount(), 0);

    // The revalidation that follows a fix in the details window.
    AbreQuatroRegistros();
    MostraResumo();
    caixas.respostas = {QMessageBox::Yes};
    AoAbrir quandoAbrir(&Detalhes(),
                        [&] { Clica(Detalhes().BotaoDaCorrecao(CorrecaoErro::IncluiMarca)); });
    Escolhe(2);  // GLOKC, record 4
    Clica(Detalhar());
    ASSERT_TRUE(quandoAbrir.Executou());
    EXPECT_EQ(Ultima(Dados().Listas().ListaMarcas), "GLOKC");
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Resumo"));
    EXPECT_EQ(Grade()->model()->rowCount(), 2);
    EXPECT_EQ(Resumo().RotuloTotais()->text(), QStringLiteral("3 erros em 2 grupos"));
}

TEST_F(PaginaResumoTeste, ADoubleClickEnterOrDetalhesOpensTheGroupsFirstRecord) {
    AbreQuatroRegistros();
    MostraResumo();

    EXPECT_EQ(DetalhesAbertosPor([&] { teste::DuploCliqueLinha(Grade(), 1); }), 3);
    EXPECT_EQ(Grade()->currentIndex().row(), 1);

    Escolhe(0);
    EXPECT_EQ(DetalhesAbertosPor([&] { teste::Tecla(Grade(), Qt::Key_Return); }), 1);
    Escolhe(2);
    EXPECT_EQ(DetalhesAbertosPor([&] { teste::Tecla(Grade(), Qt::Key_Enter, Qt::KeypadModifier); }),
              4);
    EXPECT_EQ(DetalhesAbertosPor([&] { Clica(Detalhar()); }), 4);

    // A double-click below the last row opens nothing.
    const QPoint abaixo(5, Grade()->viewport()->height() - 3);
    ASSERT_FALSE(Grade()->indexAt(abaixo).isValid());
    EXPECT_EQ(DetalhesAbertosPor([&] { teste::DuploClique(Grade()->viewport(), abaixo); }), -1);
    Principal().hide();
}

TEST_F(PaginaResumoTeste, EachGroupOffersTheFixOfItsCode) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "MARCA NOVA"}}), LinhaCsv({{19, "ALEMANIA"}}),
                                   LinhaCsv({{16, "XX"}}), LinhaCsv({{4, "ESPECIE NOVA"}}),
                                   LinhaCsv({{9, "39053344700"}})}));
    MostraResumo();
    ASSERT_EQ(Grade()->model()->rowCount(), 5);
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
    for (int linha = 0; linha < 5; ++linha) {
        Escolhe(linha);
        const Esperado& esperado = esperados[linha];
        EXPECT_EQ(Linhas()[static_cast<std::size_t>(linha)][1], esperado.valor) << linha;
        EXPECT_TRUE(Detalhar()->isEnabled()) << linha;
        EXPECT_EQ(Incluir()->isEnabled(), esperado.incluir) << linha;
        EXPECT_EQ(Relacionar()->isEnabled(), esperado.relacionar) << linha;
        EXPECT_EQ(Incluir()->toolTip(), esperado.dicaIncluir) << linha;
    }
    // On a group without that fix, a click on the (disabled) buttons does nothing, and neither
    // do the page's routines themselves when called.
    Escolhe(2);
    Clica(Incluir());
    Clica(Relacionar());
    Resumo().IncluiNaLista();
    Resumo().RelacionaPais();
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(PaginaResumoTeste, TheValueAddedIsTheOneTheCheckSearched) {
    // The record grid shows the apostrophe as a double quote; the check and the summary have
    // the apostrophe, and adding that value cures the records.
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{5, "D'AR'C"}}), LinhaCsv({{5, "D'AR'C"}})}));
    ASSERT_EQ(Dados().Registros().Celula(kColunaModelo, 1), "D\"AR\"C");
    MostraResumo();
    ASSERT_EQ(Linhas().size(), 1u);
    EXPECT_EQ(Linhas()[0][1], QStringLiteral("D'AR'C"));
    caixas.respostas = {QMessageBox::Yes};
    Clica(Incluir());
    EXPECT_EQ(Ultima(Dados().Listas().ListaModelos), "D'AR'C");
    EXPECT_EQ(Dados().TotalErros(), 0);
    EXPECT_EQ(PaginaMostrada(), QStringLiteral("Abrir"));
}

}  // namespace
}  // namespace quenvara
