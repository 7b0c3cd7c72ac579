// The details window's corrections beside a faulty list field, offered by the list's nearest
// entries: what they say, where they stand, what they correct, and that the window's own rows,
// colours and buttons stay as they are.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "apoio/AcessoSessao.h"
#include "apoio/FigurasDetalhes.h"
#include "apoio/Programa.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/Cores.h"
#include "review/SugestoesDetalhe.h"

namespace quenvara {
namespace {

using teste::LinhaCsv;
using teste::Q;

// Small CSV files with chosen faults go through Abre, which validates them, and Mostra then shows
// one record so that the buttons beside its list fields can be read. Each fault is a column and
// value pair given to LinhaCsv; without pairs the line is valid. The reference lists decide what
// is near, so tests that change a list do it through AcessoSessao before the record is shown.
// Geometry is compared inside the window's group box, and the last test follows a correction into
// the session's data, its error count and the main window.
class DetalhesSugestoes : public teste::ProgramaTeste {
  protected:
    QToolButton* Corrigir(int coluna) { return Detalhes().CorrecaoDaLinha(coluna); }
    QToolButton* Todos(int coluna) { return Detalhes().CorrecaoEmTodosDaLinha(coluna); }
    // Takes a row, yet the tests pass it the same kColuna constants as Corrigir: for these fields
    // the row number and the column number are equal.
    QLabel* Valor(int linha) { return Detalhes().ValorDaLinha(linha); }
    QPushButton* Botao(CorrecaoErro correcao) { return Detalhes().BotaoDaCorrecao(correcao); }

    // Records count from 1. The call returns with the window still open, so a test can read it,
    // resize it or show another record straight after.
    void Mostra(std::int64_t registro) { Detalhes().AbreRegistro(registro); }

    // The rows that offer a correction.
    std::vector<int> LinhasComCorrecao() {
        std::vector<int> linhas;
        for (int coluna : {kColunaMarca, kColunaEspecie, kColunaModelo, kColunaCalibre, kColunaUf,
                           kColunaPais}) {
            // isHidden asks about the button's own state; isVisible would also be false whenever a
            // parent is not on screen. The result keeps the order of the loop's list, which the
            // tests compare exactly.
            if (!Corrigir(coluna)->isHidden()) linhas.push_back(coluna);
        }
        return linhas;
    }

    // Mostra leaves the window open. Hiding it here also covers a test that an ASSERT ended early.
    void TearDown() override { Detalhes().hide(); }
};

// The second member of each pair is the distance from the value. Zero selects the sentence saying
// the list already has the entry; greater distances give the question.
TEST(TextoSugestoesDetalhe, AsksAboutTheNearestOrSaysTheListHasIt) {
    EXPECT_EQ(TextoSugestoesDetalhe({}), "");
    EXPECT_EQ(TextoSugestoesDetalhe({{"TAURUS", 1}}), "Você quis dizer: TAURUS?"_cp);
    EXPECT_EQ(TextoSugestoesDetalhe({{"TAURUS", 1}, {"TAURUX", 2}}),
              "Você quis dizer: TAURUS ou TAURUX?"_cp);
    // With three entries a comma parts the first two and "ou" comes before the last; with two
    // there is no comma.
    EXPECT_EQ(TextoSugestoesDetalhe({{"9MM", 1}, {"9 MM", 2}, {".9MM", 2}}),
              "Você quis dizer: 9MM, 9 MM ou .9MM?"_cp);
    // The entry at distance 0 stands alone: REVOLVE, at distance 1, is left out of the sentence.
    EXPECT_EQ(TextoSugestoesDetalhe({{"REVÓLVER"_cp.data(), 0}, {"REVOLVE", 1}}),
              "A lista já tem REVÓLVER: corrija o arquivo CSV."_cp);
}

TEST_F(DetalhesSugestoes, BesideEachFaultyListFieldAfterItsButtonOrItsValue) {
    // Five of the six list columns get a fault. The model keeps its valid value, so its row must
    // be missing from the result below.
    Abre(ArquivoCsv(
        "vendas.csv",
        {LinhaCsv({{3, "TAURSU"}, {4, "revolver"}, {16, "SR"}, {19, "ALEMANIA"}, {6, "9 MM"}})}));
    // Boxes recorded while the file was opened are dropped, so that the last check of this test
    // speaks of the details window alone.
    caixas.caixas.clear();
    Mostra(1);
    EXPECT_EQ(LinhasComCorrecao(), (std::vector<int>{kColunaMarca, kColunaEspecie, kColunaCalibre,
                                                     kColunaUf, kColunaPais}));
    // The state row has no button for adding an entry, so there the value's own label is what the
    // correction must follow.
    struct Caso {
        int coluna;
        const QWidget* depoisDe;  // the row's last control of the window's own
        QString texto;
        QString dica;  // what the hint says first
        QColor cor;
    } casos[] = {
        {kColunaMarca, Botao(CorrecaoErro::IncluiMarca), QStringLiteral("Corrigir para TAURUS"),
         QStringLiteral("Você quis dizer: TAURUS?"), kCorMarinho},
        {kColunaEspecie, Botao(CorrecaoErro::IncluiEspecie),
         QStringLiteral("Corrigir para REVÓLVER"),
         QStringLiteral("A lista já tem REVÓLVER: corrija o arquivo CSV."), kCorGrena},
        {kColunaCalibre, Botao(CorrecaoErro::IncluiCalibre), QStringLiteral("Corrigir para 9MM"),
         QStringLiteral("Você quis dizer: 9MM?"), kCorMarinho},
        {kColunaUf, Valor(kColunaUf), QStringLiteral("Corrigir para SP"),
         QStringLiteral("Você quis dizer: SP ou PR?"), kCorMarinho},
        {kColunaPais, Botao(CorrecaoErro::RelacionaPais), QStringLiteral("Corrigir para ALEMANHA"),
         QStringLiteral("Você quis dizer: ALEMANHA?"), kCorMarinho},
    };
    for (const Caso& caso : casos) {
        QToolButton* corrigir = Corrigir(caso.coluna);
        const QWidget* antes = caso.depoisDe;
        EXPECT_EQ(corrigir->text(), caso.texto) << caso.coluna;
        // Only the beginning is compared, so the hint may go on after the sentence.
        EXPECT_TRUE(corrigir->toolTip().startsWith(caso.dica)) << corrigir->toolTip().toStdString();
        // The colour tells the two sentences apart: kCorGrena when the list already has the entry,
        // kCorMarinho when it is a guess.
        EXPECT_EQ(corrigir->palette().color(QPalette::ButtonText), caso.cor) << caso.coluna;
        EXPECT_EQ(corrigir->geometry().center().y(), Valor(caso.coluna)->geometry().center().y())
            << caso.coluna;
        // QRect::right() is the last pixel inside the rectangle, so strictly greater means that
        // the two controls do not overlap.
        EXPECT_GT(corrigir->x(), antes->geometry().right()) << caso.coluna;
        EXPECT_LE(corrigir->geometry().right(), Detalhes().Grupo()->width()) << caso.coluna;
        // Positions are relative to the parent; this shared parent is what gives the comparisons
        // with the group's width their meaning.
        EXPECT_EQ(corrigir->parentWidget(), Detalhes().Grupo());
        // One record has the fault: nothing to correct in others.
        EXPECT_TRUE(Todos(caso.coluna)->isHidden()) << caso.coluna;
    }
    // The state code has a second entry near it, in the button's menu.
    ASSERT_NE(Corrigir(kColunaUf)->menu(), nullptr);
    EXPECT_EQ(Corrigir(kColunaUf)->menu()->actions().size(), 2);
    // A single suggestion needs no menu: the button itself carries it.
    EXPECT_EQ(Corrigir(kColunaMarca)->menu(), nullptr);

    // The rows, buttons and colours are those the window always shows.
    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        EXPECT_EQ(Valor(linha)->pos(), teste::LugarDoValor(linha)) << linha;
    }
    for (int coluna : {kColunaMarca, kColunaEspecie, kColunaCalibre, kColunaUf, kColunaPais}) {
        EXPECT_EQ(CorTexto(Valor(coluna)), kCorVermelho) << coluna;
    }
    QPushButton* marca = Botao(CorrecaoErro::IncluiMarca);
    EXPECT_EQ(marca->size(), teste::kFigurasDetalhes.botao);
    EXPECT_EQ(marca->y(), teste::kFigurasDetalhes.botoes.front().topo);
    // A label from x 100 and 50 wide has right() 149; plus 1 gives the first free pixel, 150, and
    // the gap of 10 puts the button at 160.
    EXPECT_EQ(marca->x(), Valor(kColunaMarca)->geometry().right() + 1 + 10);
    // The codes come in an order of their own, country and state before brand, not in the order of
    // the columns.
    EXPECT_EQ(
        Detalhes().CodigosErro(),
        (std::vector<int>{kErroPaisNaoEncontrado, kErroUfNaoEncontrada, kErroMarcaNaoEncontrada,
                          kErroEspecieNaoEncontrada, kErroCalibreNaoEncontrado}));
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(DetalhesSugestoes, NothingWhenNoEntryIsNearOrNoFieldIsFaulty) {
    // One file serves three showings: a brand far from the entries, a model one letter longer than
    // G19, and a valid line.
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "XYZWVUT"}, {9, "39053344700"}}),
                                   LinhaCsv({{5, "G19X"}}), LinhaCsv()}));
    Mostra(1);
    EXPECT_TRUE(LinhasComCorrecao().empty());
    Mostra(2);
    EXPECT_EQ(LinhasComCorrecao(), std::vector<int>{kColunaModelo});
    EXPECT_EQ(Corrigir(kColunaModelo)->text(), QStringLiteral("Corrigir para G19"));
    // A later showing leaves nothing of an earlier one.
    Mostra(3);
    EXPECT_TRUE(LinhasComCorrecao().empty());
}

TEST_F(DetalhesSugestoes, FollowTheListsAsTheyNowStand) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "GLOKC"}})}));
    Mostra(1);
    EXPECT_TRUE(
        Corrigir(kColunaMarca)->toolTip().startsWith(QStringLiteral("Você quis dizer: GLOCK?")));
    // The entry goes straight into the live list without a new validation, so the record keeps its
    // fault while the hint changes. The blank at its end must not count as a difference, nor
    // appear in the hint.
    teste::AcessoSessao::Listas(Dados()).ListaMarcas.Adiciona("GLOKC ");
    Mostra(1);
    EXPECT_TRUE(Corrigir(kColunaMarca)
                    ->toolTip()
                    .startsWith(QStringLiteral("A lista já tem GLOKC: corrija o arquivo CSV.")));
}

TEST_F(DetalhesSugestoes, ALongEntryEndsInsideTheWindowAndTheHintHasItWhole) {
    // A calibre as long as its field (50 characters) and an entry one edit from it.
    std::string longo = "CALIBRE";
    // From 7 characters the text grows by 8 at a time, 7, 15 and so on up to 55, and is then cut
    // to 50. Its last character is then '3', so the 'X' put there below makes exactly one edit.
    while (longo.size() < 50)
        longo += " .38 SPL";
    longo.resize(50);
    std::string valor = longo;
    valor.back() = 'X';
    // Added before the file is opened, so the long entry is already in the list when the value is
    // validated and the record shown.
    teste::AcessoSessao::Listas(Dados()).ListaCalibres.Adiciona(longo);
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{6, valor}})}));
    Mostra(1);
    QToolButton* corrigir = Corrigir(kColunaCalibre);
    // The value takes the row: the correction comes when the window grows, never outside it.
    if (!corrigir->isHidden()) {
        EXPECT_LE(corrigir->geometry().right(), Detalhes().Grupo()->width());
    }
    // The same button is examined before and after the resize: the window must lay out its row
    // again without being shown anew.
    Detalhes().resize(Detalhes().size() + QSize(600, 0));
    ASSERT_FALSE(corrigir->isHidden());
    EXPECT_TRUE(corrigir->toolTip().startsWith(Q("Você quis dizer: "_cp) +
                                               QString::fromLatin1(longo) + "?"));
    EXPECT_LE(corrigir->geometry().right(), Detalhes().Grupo()->width());
    // The button may shorten its text, but the hint checked above carries the entry whole.
    EXPECT_TRUE(corrigir->text().endsWith(QStringLiteral("…"))) << corrigir->text().toStdString();
}

TEST_F(DetalhesSugestoes, CorrectThisRecordOrEveryRecordWithTheSameFault) {
    const auto arquivo = ArquivoCsv("vendas.csv", {LinhaCsv({{16, "SR"}}), LinhaCsv({{16, "SR"}}),
                                                   LinhaCsv(), LinhaCsv({{16, "SR"}})});
    Abre(arquivo);
    // One error for each of records 1, 2 and 4; record 3 is valid and must not enter the count on
    // the button.
    ASSERT_EQ(Dados().TotalErros(), 3);
    Mostra(1);
    // Room for both buttons whatever the font's width.
    Detalhes().resize(Detalhes().size() + QSize(400, 0));
    QToolButton* todos = Todos(kColunaUf);
    ASSERT_FALSE(todos->isHidden());
    EXPECT_EQ(todos->text(), QStringLiteral("em todos os 3 registros"));
    EXPECT_GT(todos->x(), Corrigir(kColunaUf)->geometry().right());

    // The second entry of the menu, for this record only: the window stays, showing it.
    ASSERT_NE(Corrigir(kColunaUf)->menu(), nullptr);
    // Actions count from 0 and follow the hint's order, SP and then PR, so at(1) is PR. trigger()
    // acts as a choice in the menu without opening it.
    Corrigir(kColunaUf)->menu()->actions().at(1)->trigger();
    EXPECT_TRUE(Detalhes().isVisible());
    EXPECT_EQ(Dados().Registros().Celula(kColunaUf, 1), "PR");
    EXPECT_EQ(Detalhes().Valor(kColunaUf), "PR");
    EXPECT_EQ(Dados().TotalErros(), 2);

    Mostra(2);
    // Record 1 was corrected alone, so the count falls from 3 to 2: records 2 and 4, the one shown
    // included.
    EXPECT_EQ(Todos(kColunaUf)->text(), QStringLiteral("em todos os 2 registros"));
    teste::Clica(Todos(kColunaUf));
    EXPECT_EQ(Dados().Registros().Celula(kColunaUf, 2), "SP");
    EXPECT_EQ(Dados().Registros().Celula(kColunaUf, 4), "SP");
    EXPECT_EQ(Dados().TotalErros(), 0);
    // Corrected records are counted, not clicks: one through the menu and two through the button
    // for all.
    EXPECT_EQ(Dados().CorrecoesPendentes(), 3);
    EXPECT_TRUE(LinhasComCorrecao().empty());
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("0"));
}

}  // namespace
}  // namespace quenvara
