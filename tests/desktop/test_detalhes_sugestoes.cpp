// The details window's suggestions beside a faulty list field: what they say, where they stand,
// and that the window's own rows, colours and buttons stay as they are.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "apoio/AcessoSessao.h"
#include "apoio/Programa.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/Cores.h"
#include "review/SugestoesDetalhe.h"

namespace quenvara {
namespace {

using teste::LinhaCsv;
using teste::Q;

class DetalhesSugestoes : public teste::ProgramaTeste {
  protected:
    QLabel* Sugestao(int coluna) { return Detalhes().SugestaoDaLinha(coluna); }
    QLabel* Valor(int linha) { return Detalhes().ValorDaLinha(linha); }
    QPushButton* Botao(CorrecaoErro correcao) { return Detalhes().BotaoDaCorrecao(correcao); }

    void Mostra(std::int64_t registro) { Detalhes().AbreRegistro(registro); }

    // The suggestion labels shown, by row.
    std::vector<int> LinhasComSugestao() {
        std::vector<int> linhas;
        for (int coluna : {kColunaMarca, kColunaEspecie, kColunaModelo, kColunaCalibre, kColunaUf,
                           kColunaPais}) {
            if (!Sugestao(coluna)->isHidden()) linhas.push_back(coluna);
        }
        return linhas;
    }

    void TearDown() override { Detalhes().hide(); }
};

TEST(TextoSugestoesDetalhe, AsksAboutTheNearestOrSaysTheListHasIt) {
    EXPECT_EQ(TextoSugestoesDetalhe({}), "");
    EXPECT_EQ(TextoSugestoesDetalhe({{"TAURUS", 1}}), "Você quis dizer: TAURUS?"_cp);
    EXPECT_EQ(TextoSugestoesDetalhe({{"TAURUS", 1}, {"TAURUX", 2}}),
              "Você quis dizer: TAURUS ou TAURUX?"_cp);
    EXPECT_EQ(TextoSugestoesDetalhe({{"9MM", 1}, {"9 MM", 2}, {".9MM", 2}}),
              "Você quis dizer: 9MM, 9 MM ou .9MM?"_cp);
    EXPECT_EQ(TextoSugestoesDetalhe({{"REVÓLVER"_cp.data(), 0}, {"REVOLVE", 1}}),
              "A lista já tem REVÓLVER: corrija o arquivo CSV."_cp);
}

TEST_F(DetalhesSugestoes, BesideEachFaultyListFieldAfterItsButtonOrItsValue) {
    Abre(ArquivoCsv(
        "vendas.csv",
        {LinhaCsv({{3, "TAURSU"}, {4, "revolver"}, {16, "XP"}, {19, "ALEMANIA"}, {6, "9 MM"}})}));
    caixas.caixas.clear();
    Mostra(1);
    EXPECT_EQ(LinhasComSugestao(), (std::vector<int>{kColunaMarca, kColunaEspecie, kColunaCalibre,
                                                     kColunaUf, kColunaPais}));
    struct Caso {
        int coluna;
        const QWidget* depoisDe;  // the row's last control
        QString texto;
        QColor cor;
    } casos[] = {
        {kColunaMarca, Botao(CorrecaoErro::IncluiMarca), QStringLiteral("Você quis dizer: TAURUS?"),
         kCorMarinho},
        {kColunaEspecie, Botao(CorrecaoErro::IncluiEspecie),
         QStringLiteral("A lista já tem REVÓLVER: corrija o arquivo CSV."), kCorGrena},
        {kColunaCalibre, Botao(CorrecaoErro::IncluiCalibre),
         QStringLiteral("Você quis dizer: 9MM?"), kCorMarinho},
        {kColunaUf, Valor(kColunaUf), QStringLiteral("Você quis dizer: SP?"), kCorMarinho},
        {kColunaPais, Botao(CorrecaoErro::RelacionaPais),
         QStringLiteral("Você quis dizer: ALEMANHA?"), kCorMarinho},
    };
    for (const Caso& caso : casos) {
        QLabel* sugestao = Sugestao(caso.coluna);
        const QWidget* antes = caso.depoisDe;
        EXPECT_EQ(sugestao->text(), caso.texto) << caso.coluna;
        EXPECT_EQ(sugestao->toolTip(), caso.texto) << caso.coluna;
        EXPECT_EQ(CorTexto(sugestao), caso.cor) << caso.coluna;
        EXPECT_EQ(sugestao->y(), Valor(caso.coluna)->y()) << caso.coluna;
        EXPECT_GT(sugestao->x(), antes->geometry().right()) << caso.coluna;
        EXPECT_FALSE(sugestao->geometry().intersects(antes->geometry())) << caso.coluna;
        EXPECT_EQ(sugestao->parentWidget(), Detalhes().Grupo());
    }
    // The rows, buttons and colours are those the window always shows.
    for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
        EXPECT_EQ(Valor(linha)->pos(), QPoint(248, 32 + 16 * linha)) << linha;
    }
    for (int coluna : {kColunaMarca, kColunaEspecie, kColunaCalibre, kColunaUf, kColunaPais}) {
        EXPECT_EQ(CorTexto(Valor(coluna)), kCorVermelho) << coluna;
    }
    QPushButton* marca = Botao(CorrecaoErro::IncluiMarca);
    EXPECT_EQ(marca->size(), QSize(25, 13));
    EXPECT_EQ(marca->y(), 80);
    EXPECT_EQ(marca->x(), Valor(kColunaMarca)->geometry().right() + 1 + 10);
    EXPECT_EQ(
        Detalhes().CodigosErro(),
        (std::vector<int>{kErroPaisNaoEncontrado, kErroUfNaoEncontrada, kErroMarcaNaoEncontrada,
                          kErroEspecieNaoEncontrada, kErroCalibreNaoEncontrado}));
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(DetalhesSugestoes, NothingWhenNoEntryIsNearOrNoFieldIsFaulty) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "XYZWVUT"}, {9, "39053344700"}}),
                                   LinhaCsv({{5, "G19X"}}), LinhaCsv()}));
    Mostra(1);
    EXPECT_TRUE(LinhasComSugestao().empty());
    Mostra(2);
    EXPECT_EQ(LinhasComSugestao(), std::vector<int>{kColunaModelo});
    EXPECT_EQ(Sugestao(kColunaModelo)->text(), QStringLiteral("Você quis dizer: G19?"));
    // A later showing leaves nothing of an earlier one.
    Mostra(3);
    EXPECT_TRUE(LinhasComSugestao().empty());
}

TEST_F(DetalhesSugestoes, FollowTheListsAsTheyNowStand) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "GLOKC"}})}));
    Mostra(1);
    EXPECT_EQ(Sugestao(kColunaMarca)->text(), QStringLiteral("Você quis dizer: GLOCK?"));
    teste::AcessoSessao::Listas(Dados()).ListaMarcas.Adiciona("GLOKC ");
    Mostra(1);
    EXPECT_EQ(Sugestao(kColunaMarca)->text(),
              QStringLiteral("A lista já tem GLOKC: corrija o arquivo CSV."));
}

TEST_F(DetalhesSugestoes, ALongTextEndsInsideTheWindowAndTheHintHasItWhole) {
    // A calibre as long as its field (50 characters) and an entry one edit from it.
    std::string longo = "CALIBRE";
    while (longo.size() < 50)
        longo += " .38 SPL";
    longo.resize(50);
    std::string valor = longo;
    valor.back() = 'X';
    teste::AcessoSessao::Listas(Dados()).ListaCalibres.Adiciona(longo);
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{6, valor}})}));
    Mostra(1);
    QLabel* sugestao = Sugestao(kColunaCalibre);
    ASSERT_FALSE(sugestao->isHidden());
    EXPECT_EQ(sugestao->toolTip(), Q("Você quis dizer: "_cp) + QString::fromLatin1(longo) + "?");
    EXPECT_LE(sugestao->geometry().right(), Detalhes().Grupo()->width());
    EXPECT_TRUE(sugestao->text().endsWith(QStringLiteral("…"))) << sugestao->text().toStdString();
}

}  // namespace
}  // namespace quenvara
