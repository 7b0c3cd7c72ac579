// The details window writes beside each faulty field why it is faulty, in the words of the hint
// the pointer brings up over it; its buttons are reached with Tab and pressed by Enter or Space,
// and a button's hint does not stay over the question it opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "apoio/Programa.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/CaixaMensagem.h"
#include "desktop/TextoQt.h"
#include "review/MotivosDetalhe.h"

namespace quenvara {
namespace {

using teste::LinhaCsv;
using teste::Q;

TEST(TextoMotivo, PutsTheHintOnOneLine) {
    EXPECT_EQ(TextoMotivo("Este campo\rnão foi encontrado nas \rUF's do brasil."_cp),
              "Este campo não foi encontrado nas UF's do brasil."_cp);
    EXPECT_EQ(TextoMotivo("Esta data\rnão está na\rformatação dd/mm/aaaa."_cp),
              "Esta data não está na formatação dd/mm/aaaa."_cp);
    EXPECT_EQ(TextoMotivo(" a \r\n b \r"), "a b");
    EXPECT_EQ(TextoMotivo(""), "");
}

class DetalhesMotivos : public teste::ProgramaTeste {
  protected:
    void TearDown() override { Detalhes().hide(); }

    // The rows whose reason shows.
    std::vector<int> LinhasComMotivo() {
        std::vector<int> linhas;
        for (int linha = 0; linha < kLinhasDetalhe; ++linha) {
            if (!Detalhes().MotivoDaLinha(linha)->isHidden()) linhas.push_back(linha);
        }
        return linhas;
    }

    // The details window of record 1, in front and taking the keys.
    void MostraAtiva() {
        Detalhes().AbreRegistro(1);
        Detalhes().activateWindow();
        ASSERT_TRUE(teste::EsperaJanelaAtiva(&Detalhes()));
    }
};

TEST_F(DetalhesMotivos, TheReasonStandsBesideTheFaultyFieldInTheWordsOfItsHint) {
    const QString obrigatorio = QStringLiteral("Este campo é de preenchimento obrigatório.");
    struct Caso {
        const char* nome;
        std::map<int, std::string> trocas;  // fields of the record file, 1 to 24
        int linha;
        QString motivo;
    } casos[] = {
        {"state code not listed",
         {{16, "XP"}},
         kColunaUf,
         QStringLiteral("Este campo não foi encontrado nas UF's do brasil.")},
        // Codes 8 and 2: the hint of the code tested last.
        {"state code blank",
         {{16, "\t"}},
         kColunaUf,
         QStringLiteral("Este campo não foi encontrado nas UF's do brasil.")},
        // No hint: the words of its error row.
        {"CPF not correct",
         {{9, "39053344700"}},
         kColunaCnpj,
         QStringLiteral("O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV")},
        // Codes 27 and 28: as with the hints, the code tested last.
        {"CPF missing",
         {{9, "\t"}},
         kColunaCnpj,
         QStringLiteral("O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV")},
        {"address missing", {{13, "\t"}}, kColunaEndereco, obrigatorio},
        {"invoice date short",
         {{11, "15/3"}},
         kColunaDataNota,
         QStringLiteral("Esta data não está na formatação dd/mm/aaaa.")},
        {"country not listed",
         {{19, "XANADU"}},
         kColunaPais,
         QStringLiteral("Este campo não foi encontrado nos países do sistema.")},
    };
    for (const Caso& caso : casos) {
        Abre(ArquivoCsv(std::string(caso.nome) + ".csv", {LinhaCsv(caso.trocas)}));
        Detalhes().AbreRegistro(1);
        EXPECT_EQ(LinhasComMotivo(), std::vector<int>{caso.linha}) << caso.nome;
        QLabel* motivo = Detalhes().MotivoDaLinha(caso.linha);
        QLabel* valor = Detalhes().ValorDaLinha(caso.linha);
        // At the designed size what does not fit ends in "…"; the label's hint has it whole.
        QString mostrado = motivo->text();
        if (mostrado.endsWith(QStringLiteral("…"))) mostrado.chop(1);
        EXPECT_GE(mostrado.size(), 10) << caso.nome;
        EXPECT_TRUE(caso.motivo.startsWith(mostrado))
            << caso.nome << ": " << mostrado.toStdString();
        EXPECT_EQ(motivo->toolTip(), caso.motivo) << caso.nome;
        EXPECT_EQ(motivo->y(), valor->y()) << caso.nome;
        EXPECT_GT(motivo->x(), valor->geometry().right()) << caso.nome;
        EXPECT_LE(motivo->geometry().right(), Detalhes().Grupo()->width()) << caso.nome;
        // A wider window shows it whole.
        Detalhes().resize(Detalhes().minimumSize() + QSize(600, 0));
        EXPECT_EQ(motivo->text(), caso.motivo) << caso.nome;
        Detalhes().resize(Detalhes().minimumSize());
        Detalhes().hide();
    }
    // A record without fault has no reason anywhere, and none is left from before.
    Abre(ArquivoCsv("certo.csv", {LinhaCsv()}));
    Detalhes().AbreRegistro(1);
    EXPECT_TRUE(LinhasComMotivo().empty());
}

TEST_F(DetalhesMotivos, TheButtonsAreReachedWithTabAfterFechar) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "MARCA NOVA"}, {19, "XANADU"}})}));
    MostraAtiva();
    QPushButton* marca = Detalhes().BotaoDaCorrecao(CorrecaoErro::IncluiMarca);
    QPushButton* pais = Detalhes().BotaoDaCorrecao(CorrecaoErro::RelacionaPais);
    EXPECT_EQ(QApplication::focusWidget(), Detalhes().BotaoFechar());
    const std::vector<QWidget*> esperados = {marca, pais, Detalhes().BotaoFechar(), marca};
    for (QWidget* esperado : esperados) {
        teste::TeclaEm(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), esperado)
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : "nothing");
    }
}

TEST_F(DetalhesMotivos, EnterAndSpacePressTheButtonWithTheFocusAndItsHintCloses) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{3, "MARCA NOVA"}})}));
    QPushButton* marca = Detalhes().BotaoDaCorrecao(CorrecaoErro::IncluiMarca);
    // Every box is answered here (No to the question), seeing whether the hint is still up.
    bool dicaNaPergunta = true;
    QString legenda;
    CaixaMensagem::DefineResposta([&](const CaixaMostrada& caixa) {
        dicaNaPergunta = Detalhes().PainelDica()->isVisible();
        legenda = caixa.legenda;
        return caixa.botoes & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
    });
    for (const Qt::Key tecla : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        MostraAtiva();
        marca->setFocus();
        // The pointer over the button brings up its hint.
        teste::MovePonteiro(marca, QPoint(3, 3));
        ASSERT_TRUE(Detalhes().PainelDica()->isVisible());
        dicaNaPergunta = true;
        legenda.clear();
        teste::TeclaEm(marca, tecla);
        EXPECT_EQ(legenda, QStringLiteral("Inclusão de Marca")) << tecla;
        EXPECT_FALSE(dicaNaPergunta) << tecla;
        // No: the window stays as it was.
        EXPECT_TRUE(Detalhes().isVisible()) << tecla;
        Detalhes().hide();
    }
}

}  // namespace
}  // namespace quenvara
