// The summary page keeps the group the user chose across revalidations, and the main window's
// error total changes with its grids, also in the middle of a revalidation's question.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>

#include "apoio/AcessoSessao.h"
#include "apoio/Programa.h"
#include "desktop/CaixaMensagem.h"

namespace quenvara {
namespace {

using teste::LinhaCsv;

class ResumoSelecao : public teste::ProgramaTeste {
  protected:
    QTableView* Grade() { return Resumo().Grade(); }
    void Escolhe(int linha) {
        Grade()->selectionModel()->setCurrentIndex(
            Grade()->model()->index(linha, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The value of the group chosen.
    QString ValorEscolhido() {
        const int linha = Grade()->selectionModel()->currentIndex().row();
        return Grade()->model()->index(linha, 1).data().toString();
    }
};

TEST_F(ResumoSelecao, TheGroupChosenStaysChosenAcrossRevalidations) {
    // Largest groups first: XX (3 records), GLOKC (2), MARCA NOVA (1).
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{16, "XX"}}), LinhaCsv({{16, "XX"}}),
                                   LinhaCsv({{16, "XX"}}), LinhaCsv({{3, "GLOKC"}}),
                                   LinhaCsv({{3, "GLOKC"}}), LinhaCsv({{3, "MARCA NOVA"}})}));
    Paginas()->setCurrentWidget(Resumo().Pagina());
    ASSERT_EQ(Grade()->model()->rowCount(), 3);
    struct Caso {
        const char* nome;
        int escolhida;
        std::function<void()> mudanca;
        QString esperado;
    } casos[] = {
        {"the same groups", 1, [this] { Dados().Revalida(); }, QStringLiteral("GLOKC")},
        // The group above it is fixed: it moves up a row, and stays chosen.
        {"a group above it gone", 2,
         [this] {
             teste::AcessoSessao::Listas(Dados()).ListaUf.Adiciona("XX");
             Dados().Revalida();
         },
         QStringLiteral("MARCA NOVA")},
        // The group chosen is fixed: the one that took its place is chosen.
        {"the group itself gone", 0,
         [this] {
             teste::AcessoSessao::Listas(Dados()).ListaMarcas.Adiciona("GLOKC");
             Dados().Revalida();
         },
         QStringLiteral("MARCA NOVA")},
    };
    for (const Caso& caso : casos) {
        Escolhe(caso.escolhida);
        caso.mudanca();
        // Back on the page, as after a fix made from it.
        Paginas()->setCurrentWidget(Resumo().Pagina());
        EXPECT_EQ(ValorEscolhido(), caso.esperado) << caso.nome;
        EXPECT_TRUE(Grade()->selectionModel()->isRowSelected(
            Grade()->selectionModel()->currentIndex().row(), QModelIndex()))
            << caso.nome;
    }
}

TEST_F(ResumoSelecao, TheErrorTotalChangesWithTheGridsInARevalidationsQuestion) {
    // A brand error before and after a short line.
    const std::filesystem::path csv = ArquivoCsv(
        "vendas.csv", {LinhaCsv({{3, "X"}}), LinhaCsv({{3, "Y"}}), "a;b", LinhaCsv({{3, "Z"}})});
    Abre(csv);
    ASSERT_EQ(TotalErrosMostrado(), QStringLiteral("3"));

    struct Vista {
        QString total;
        int linhasErros;
        int linhasRegistros;
    };
    std::vector<Vista> vistas;
    CaixaMensagem::DefineResposta([&](const CaixaMostrada& caixa) {
        vistas.push_back({TotalErrosMostrado(), Principal().GradeErros()->model()->rowCount(),
                          Principal().GradeRegistros()->model()->rowCount()});
        return caixa.botoes & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    });
    Dados().Revalida();
    ASSERT_EQ(vistas.size(), 1u);
    // Two records and their two errors so far, each grid with its empty last row.
    EXPECT_EQ(vistas[0].total, QStringLiteral("2"));
    EXPECT_EQ(vistas[0].linhasErros, 3);
    EXPECT_EQ(vistas[0].linhasRegistros, 3);
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("3"));

    // Emptied, the grids and the total show nothing together.
    Principal().LimpaGrades();
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
    EXPECT_EQ(Principal().GradeErros()->model()->rowCount(), 1);
}

}  // namespace
}  // namespace quenvara
