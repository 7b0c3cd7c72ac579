// The details window: a record's cells, its faulty fields in red, the buttons and the hints.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "apoio/Programa.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "desktop/Cores.h"

namespace quenvara {
namespace {

using teste::MovePonteiro;
using teste::Q;

// Fixture for tests that store records through Dados() and then open one in the details window
// that Detalhes() returns. Mostra takes the record's position in the order of adding, starting at
// 1, so a record must be added before it is shown. The helpers read the state from the live
// widgets, so what they return holds only until the next Mostra or pointer move.
class DetalhesTeste : public teste::ProgramaTeste {
  protected:
    QLabel* Nome(int linha) { return Detalhes().NomeDaLinha(linha); }
    QLabel* Valor(int linha) { return Detalhes().ValorDaLinha(linha); }
    QPushButton* Botao(CorrecaoErro correcao) { return Detalhes().BotaoDaCorrecao(correcao); }
    // The details window's control named `nome`, for its layout.
    QWidget* Controle(const char* nome) {
        return ControleEm(Detalhes(), QString::fromLatin1(nome));
    }
    QWidget* Painel() { return Detalhes().PainelDica(); }
    QString Dica() { return Detalhes().RotuloDica()->text(); }

    // Shows record `registro` as the double-click handlers do, but without waiting, so that the
    // test can look at it.
    void Mostra(std::int64_t registro) { Detalhes().AbreRegistro(registro); }

    // The rows painted red (name and value label alike).
    std::vector<int> LinhasVermelhas() {
        std::vector<int> linhas;
        for (int linha = 0; linha < 26; ++linha) {
            // The value label decides whether a row counts as red. The name label is then checked
            // against it, and a mismatch fails the test without ending the scan. Rows come out in
            // ascending order, so expected lists must be ascending too, whatever the order of the
            // error codes.
            const bool vermelha = CorTexto(Valor(linha)) == kCorVermelho;
            EXPECT_EQ(CorTexto(Nome(linha)) == kCorVermelho, vermelha) << linha;
            if (vermelha) linhas.push_back(linha);
        }
        return linhas;
    }

    // The correction buttons shown, by their names in the form.
    std::vector<QString> BotoesVisiveis() {
        std::vector<QString> nomes;
        // The order of this list is the order of the names returned, so a test that compares the
        // whole vector depends on it.
        for (const CorrecaoErro correcao :
             {CorrecaoErro::IncluiMarca, CorrecaoErro::IncluiEspecie, CorrecaoErro::IncluiModelo,
              CorrecaoErro::IncluiCalibre, CorrecaoErro::RelacionaPais}) {
            // isHidden() reads the button's own flag, so the answer does not depend on whether the
            // window itself is on screen.
            if (!Botao(correcao)->isHidden()) nomes.push_back(Botao(correcao)->objectName());
        }
        return nomes;
    }

    // Mostra returns with the window still open, so it is hidden here. This also runs when an
    // ASSERT has ended the test early.
    void TearDown() override { Detalhes().hide(); }
};

// Row n of the window shows cell n of the record, which is why the column constants serve as row
// numbers throughout these tests.
constexpr int kLinhaStatus = kColunaStatus;

// No record is shown here, so these checks describe the window as it is before first use.
TEST_F(DetalhesTeste, IsLaidOutAsDesigned) {
    EXPECT_EQ(Detalhes().windowTitle(), QStringLiteral("Detalhes do Registro"));
    EXPECT_EQ(Detalhes().minimumSize(), Detalhes().maximumSize());
    // The cast is not checked at run time: the name passed to Controle must belong to a widget of
    // the type cast to.
    auto* grupo = static_cast<QGroupBox*>(Controle("GroupBox1"));
    EXPECT_EQ(grupo->geometry(), QRect(16, 16, 593, 457));
    EXPECT_EQ(grupo->title(), QStringLiteral("Informações do Registro"));
    for (int linha = 0; linha < 26; ++linha) {
        // Rows are 16 pixels apart, starting at 32, so row 25 is at 32 + 16 * 25 = 432, still
        // inside the group box's height of 457.
        EXPECT_EQ(Nome(linha)->pos(), QPoint(8, 32 + 16 * linha)) << linha;
        EXPECT_EQ(Valor(linha)->pos(), QPoint(248, 32 + 16 * linha)) << linha;
        EXPECT_EQ(Nome(linha)->parentWidget(), grupo);
        // Names take Label1 to Label26 and values Label27 to Label52, which leaves Label53 for the
        // hint's label.
        EXPECT_EQ(Nome(linha)->objectName(), QStringLiteral("Label%1").arg(linha + 1));
        EXPECT_EQ(Valor(linha)->objectName(), QStringLiteral("Label%1").arg(linha + 27));
    }
    // Each top is that of the row the button serves: 80 is 32 + 16 * 3, row 3, and 336 is 32 + 16
    // * 19, row 19. Within this test the struct's name hides the fixture's Botao(), so the buttons
    // are found through Controle.
    struct Botao {
        const char* nome;
        int topo;
        const char* texto;
    } botoes[] = {{"BT_Adiciona_Marca", 80, "+"},
                  {"BT_Adiciona_Especie", 96, "+"},
                  {"BT_Adiciona_Modelo", 112, "+"},
                  {"BT_Adiciona_Calibre", 128, "+"},
                  {"BT_Rel_Pais", 336, "<->"}};
    for (const Botao& b : botoes) {
        auto* botao = static_cast<QPushButton*>(Controle(b.nome));
        EXPECT_EQ(botao->y(), b.topo) << b.nome;
        EXPECT_EQ(botao->size(), QSize(25, 13)) << b.nome;
        EXPECT_EQ(botao->text(), QString::fromLatin1(b.texto));
        EXPECT_EQ(CorTexto(botao), kCorGrena) << b.nome;
        EXPECT_TRUE(botao->font().bold());
        EXPECT_FALSE(botao->focusPolicy() & Qt::TabFocus) << b.nome;
        EXPECT_TRUE(botao->isHidden());
    }
    EXPECT_EQ(Painel()->size(), QSize(145, 65));
    EXPECT_EQ(Detalhes().RotuloDica()->pos(), QPoint(8, 8));
    EXPECT_EQ(Detalhes().RotuloDica()->objectName(), QStringLiteral("Label53"));
    auto* fechar = static_cast<QPushButton*>(Controle("Button1"));
    EXPECT_EQ(fechar->geometry(), QRect(240, 480, 75, 25));
    EXPECT_EQ(fechar->text(), QStringLiteral("&Fechar"));
}

TEST_F(DetalhesTeste, ARecordWithoutFaultIsNavyWithAGreenStatusAndNoHint) {
    CelulasRegistro celulas = teste::RegistroCompleto(1);
    // Accents, an ampersand and angle brackets must reach the label unchanged: the loop below
    // compares the texts exactly, so escaping or doubling any of them would fail.
    celulas[kColunaRazaoSocial] = "JOSÉ & FILHOS <LTDA>"_cp;
    teste::AdicionaRegistro(Dados(), celulas);
    Mostra(1);

    for (int linha = 0; linha < 26; ++linha) {
        EXPECT_EQ(Nome(linha)->text(), Q(kCabecalhoRegistro[static_cast<std::size_t>(linha)]));
        EXPECT_EQ(Valor(linha)->text(), Q(celulas[static_cast<std::size_t>(linha)])) << linha;
        EXPECT_EQ(CorTexto(Nome(linha)), kCorMarinho) << linha;
        // The status value is the one label with a colour of its own when there is no fault; it is
        // checked after the loop.
        if (linha != kLinhaStatus) {
            EXPECT_EQ(CorTexto(Valor(linha)), kCorMarinho) << linha;
        }
    }
    EXPECT_EQ(CorTexto(Valor(kLinhaStatus)), kCorVerde);
    EXPECT_TRUE(BotoesVisiveis().empty());
    EXPECT_TRUE(Detalhes().CodigosErro().empty());
    for (int linha = 0; linha < 26; ++linha) {
        MovePonteiro(Nome(linha), QPoint(2, 2));
        MovePonteiro(Valor(linha), QPoint(2, 2));
    }
    EXPECT_TRUE(Painel()->isHidden());
}

TEST_F(DetalhesTeste, AnUnknownBrandIsRedWithItsButtonBesideTheValueAndBothHints) {
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1), {kErroMarcaNaoEncontrada});
    Mostra(1);

    // A faulty record turns the status row red along with the field's own row.
    EXPECT_EQ(LinhasVermelhas(), (std::vector<int>{kColunaMarca, kLinhaStatus}));
    EXPECT_EQ(CorTexto(Nome(kLinhaStatus)), kCorVermelho);
    EXPECT_EQ(BotoesVisiveis(), std::vector<QString>{QStringLiteral("BT_Adiciona_Marca")});
    QWidget* botao = Botao(CorrecaoErro::IncluiMarca);
    QLabel* valor = Valor(kColunaMarca);
    // The label is as wide as its text, so the button stands 10 pixels right of the text.
    EXPECT_NEAR(valor->width(), valor->fontMetrics().horizontalAdvance(valor->text()), 1);
    // The button follows the width of the text: with the value at x 248 and a text 80 pixels wide,
    // it stands at 248 + 80 + 10 = 338.
    EXPECT_EQ(botao->pos(), QPoint(valor->x() + valor->width() + 10, 80));
    EXPECT_EQ(Detalhes().CodigosErro(), std::vector<int>{kErroMarcaNaoEncontrada});

    MovePonteiro(valor, QPoint(3, 4));
    EXPECT_FALSE(Painel()->isHidden());
    EXPECT_EQ(Dica(), Q("Este campo\rnão foi encontrado\rno sitema."_cp));
    // Over a label the hint opens 10 pixels right of and below the pointer. The pointer's position
    // is relative to the label, so the label's origin is added: x is 248 + 3 + 10 = 261.
    EXPECT_EQ(Painel()->pos(), QPoint(valor->x() + 3 + 10, valor->y() + 4 + 10));

    MovePonteiro(Nome(kColunaMarca), QPoint(20, 1));
    EXPECT_EQ(Painel()->pos(), QPoint(Nome(kColunaMarca)->x() + 30, Nome(kColunaMarca)->y() + 11));

    MovePonteiro(botao, QPoint(5, 5));
    EXPECT_EQ(Dica(), Q("Adicionar Marca \rAo Sistema."_cp));
    // Over a button the hint is placed by the button and not by the pointer: 10 pixels past its
    // width of 25, level with its top. The point (5, 5) has no part in the result.
    EXPECT_EQ(Painel()->pos(), QPoint(botao->x() + 25 + 10, botao->y()));

    // Over the group box's own surface the hint goes away.
    MovePonteiro(Detalhes().Grupo(), QPoint(450, 300));
    EXPECT_TRUE(Painel()->isHidden());
}

TEST_F(DetalhesTeste, EachButtonShowsItsOwnHint) {
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1),
                            {kErroPaisNaoEncontrado, kErroEspecieNaoEncontrada,
                             kErroModeloNaoEncontrado, kErroCalibreNaoEncontrado});
    Mostra(1);
    // Four of the five buttons show; the brand's stays hidden because no code here concerns the
    // brand.
    EXPECT_EQ(BotoesVisiveis().size(), 4u);
    const std::pair<CorrecaoErro, std::string_view> dicas[] = {
        {CorrecaoErro::IncluiEspecie, "Adicionar Espécie \rAo Sistema."_cp},
        {CorrecaoErro::IncluiModelo, "Adicionar Modelo \rAo Sistema."_cp},
        {CorrecaoErro::IncluiCalibre, "Adicionar Calibre \rAo Sistema."_cp},
        {CorrecaoErro::RelacionaPais, "Relaciona o nome\rusado com o oficial."_cp},
    };
    for (const auto& [correcao, dica] : dicas) {
        QPushButton* botao = Botao(correcao);
        // The pointer goes straight from one button to the next, so each move must replace the
        // previous hint's text and position.
        MovePonteiro(botao, QPoint(1, 1));
        EXPECT_EQ(Dica(), Q(dica)) << botao->objectName().toStdString();
        EXPECT_EQ(Painel()->y(), botao->y()) << botao->objectName().toStdString();
    }
}

TEST_F(DetalhesTeste, ABlankStateShowsTheHintOfTheCodeTestedLast) {
    CelulasRegistro celulas = teste::RegistroCompleto(1);
    celulas[kColunaUf] = "";
    // Both codes belong to the same row: it is listed once as red, while CodigosErro() keeps both
    // codes in the order given.
    teste::AdicionaRegistro(Dados(), celulas, {kErroUfObrigatoria, kErroUfNaoEncontrada});
    Mostra(1);
    EXPECT_EQ(LinhasVermelhas(), (std::vector<int>{kColunaUf, kLinhaStatus}));
    EXPECT_TRUE(BotoesVisiveis().empty());
    EXPECT_EQ(Detalhes().CodigosErro(),
              (std::vector<int>{kErroUfObrigatoria, kErroUfNaoEncontrada}));
    MovePonteiro(Nome(kColunaUf), QPoint(1, 1));
    EXPECT_EQ(Dica(), Q("Este campo\rnão foi encontrado nas \rUF's do brasil."_cp));
}

TEST_F(DetalhesTeste, ACnpjFaultIsRedButHasNoHint) {
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1), {kErroCnpjCpfIncorreto});
    Mostra(1);
    EXPECT_EQ(LinhasVermelhas(), (std::vector<int>{kColunaCnpj, kLinhaStatus}));
    // A red row need not have a hint, so both of its labels are tried.
    MovePonteiro(Nome(kColunaCnpj), QPoint(1, 1));
    MovePonteiro(Valor(kColunaCnpj), QPoint(1, 1));
    EXPECT_TRUE(Painel()->isHidden());
}

TEST_F(DetalhesTeste, CodesOutsideTheTableAreIgnored) {
    for (const int codigo : {22, 0, 29, -1}) {
        // RegistroCompleto(1) is used each time, yet the records are opened below as 1 to 4: the
        // number comes from the order of adding, not from this argument.
        teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1), {codigo});
    }
    for (std::int64_t registro = 1; registro <= 4; ++registro) {
        Mostra(registro);
        // An unknown code still makes the status red, but it marks no field and is left out of
        // CodigosErro().
        EXPECT_EQ(LinhasVermelhas(), std::vector<int>{kLinhaStatus}) << registro;
        EXPECT_TRUE(Detalhes().CodigosErro().empty()) << registro;
    }
}

TEST_F(DetalhesTeste, RequiredFieldHintsStayOnTheirOwnRow) {
    struct Caso {
        int codigo;
        int linha;
        int vizinha;
    } casos[] = {
        {kErroEnderecoObrigatorio, kColunaEndereco, kColunaRazaoSocial},
        {kErroMunicipioObrigatorio, kColunaMunicipio, kColunaUf},
        {kErroCepObrigatorio, kColunaCep, kColunaTelefone},
        {kErroDataNotaObrigatoria, kColunaDataNota, kColunaNotaFiscal},
    };
    std::int64_t registro = 0;
    for (const Caso& caso : casos) {
        teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1), {caso.codigo});
        Mostra(++registro);
        EXPECT_EQ(LinhasVermelhas(), (std::vector<int>{caso.linha, kLinhaStatus}));
        // The other row is tried before the faulty one, so that the hint is not already up from
        // this record's own fault.
        MovePonteiro(Nome(caso.vizinha), QPoint(1, 1));
        MovePonteiro(Valor(caso.vizinha), QPoint(1, 1));
        EXPECT_TRUE(Painel()->isHidden()) << caso.codigo;
        MovePonteiro(Valor(caso.linha), QPoint(1, 1));
        EXPECT_FALSE(Painel()->isHidden()) << caso.codigo;
        EXPECT_EQ(Dica(), Q("Este campo\ré de preenchimento\robrigatório."_cp)) << caso.codigo;
    }
}

TEST_F(DetalhesTeste, FourFaultyFieldsEachShowTheirOwnHint) {
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1),
                            {kErroFormatoDataGeracao, kErroPaisObrigatorio, kErroCodFabObrigatorio,
                             kErroModeloNaoEncontrado});
    Mostra(1);
    // The expected rows follow the window from top to bottom, although the codes were given in
    // another order.
    EXPECT_EQ(LinhasVermelhas(), (std::vector<int>{kColunaCodFab, kColunaModelo, kColunaPais,
                                                   kColunaDataGeracao, kLinhaStatus}));
    const std::pair<int, std::string_view> dicas[] = {
        {kColunaDataGeracao, "Esta data\rnão está na\rformatação dd/mm/aaaa."_cp},
        {kColunaPais, "Este campo\ré de preenchimento\robrigatório."_cp},
        {kColunaCodFab, "Este campo\ré de preenchimento\robrigatório."_cp},
        {kColunaModelo, "Este campo\rnão foi encontrado\rno sitema."_cp},
    };
    for (const auto& [linha, dica] : dicas) {
        MovePonteiro(Valor(linha), QPoint(1, 1));
        EXPECT_EQ(Dica(), Q(dica)) << linha;
    }
}

TEST_F(DetalhesTeste, ShowingAnotherRecordLeavesNothingOfTheFirst) {
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1));
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(2));
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(3), {kErroCalibreObrigatorio});
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(4));
    CelulasRegistro quinto = teste::RegistroCompleto(5);
    quinto[kColunaMarca] = "MARCA NOVA";
    // The brand code is given twice on purpose: the list of codes keeps the duplicate, but four
    // codes yield only three buttons.
    teste::AdicionaRegistro(Dados(), quinto,
                            {kErroMarcaNaoEncontrada, kErroPaisNaoEncontrado,
                             kErroCalibreNaoEncontrado, kErroMarcaNaoEncontrada});
    Mostra(5);
    EXPECT_EQ(Detalhes().CodigosErro(),
              (std::vector<int>{kErroMarcaNaoEncontrada, kErroPaisNaoEncontrado,
                                kErroCalibreNaoEncontrado, kErroMarcaNaoEncontrada}));
    EXPECT_EQ(BotoesVisiveis().size(), 3u);
    MovePonteiro(Valor(kColunaMarca), QPoint(1, 1));
    // Without a hint on screen at this point, the later check that it has gone would prove
    // nothing, so a failure here ends the test.
    ASSERT_FALSE(Painel()->isHidden());

    // The window is not hidden in between, so opening record 3 must itself clear the colours,
    // buttons, codes and hint of record 5.
    Mostra(3);
    EXPECT_EQ(Valor(0)->text(), QStringLiteral("3"));
    EXPECT_EQ(Valor(kColunaMarca)->text(), QStringLiteral("TAURUS"));
    EXPECT_EQ(LinhasVermelhas(), (std::vector<int>{kColunaCalibre, kLinhaStatus}));
    // A required calibre that is missing offers no button, unlike the calibre not found in record
    // 5.
    EXPECT_TRUE(BotoesVisiveis().empty());
    EXPECT_EQ(Detalhes().CodigosErro(), std::vector<int>{kErroCalibreObrigatorio});
    EXPECT_TRUE(Painel()->isHidden());
    // This row had a hint in record 5 and is not faulty in record 3, so a fault left over from
    // before would show up here.
    MovePonteiro(Valor(kColunaMarca), QPoint(1, 1));
    EXPECT_TRUE(Painel()->isHidden());
}

TEST_F(DetalhesTeste, FecharClosesTheWindow) {
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1));
    Mostra(1);
    // click() runs the connected slots before it returns, so the window's state can be checked at
    // once.
    Detalhes().BotaoFechar()->click();
    EXPECT_FALSE(Detalhes().isVisible());
    EXPECT_EQ(Detalhes().result(), QDialog::Rejected);
}

TEST_F(DetalhesTeste, ReopensWhereItWasLastClosed) {
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1));
    Mostra(1);
    const QRect primeiro = Detalhes().geometry();
    // Only the position changes, not the size: a window at (100, 100) would go to (63, 123).
    const QRect movido = primeiro.translated(-37, 23);
    Detalhes().setGeometry(movido);
    Detalhes().hide();
    Mostra(1);
    EXPECT_EQ(Detalhes().geometry(), movido);
    // The second round, with no move in between, catches a position that drifts a little at each
    // reopening, for example by the width of the window frame.
    Detalhes().hide();
    Mostra(1);
    EXPECT_EQ(Detalhes().geometry(), movido);
}

}  // namespace
}  // namespace quenvara
