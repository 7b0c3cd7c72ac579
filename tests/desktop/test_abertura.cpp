// The splash window and its showing over the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <vector>
#include <functional>

#include "apoio/Programa.h"
#include "app/TelaAbertura.h"

namespace quenvara {
namespace {

// The splash window's figures as designed: the window's place, then each label with its name
// in the form and its place (width and height 0: only the position counts).
struct LugarAbertura {
    QLabel* (TelaAbertura::*controle)() const;
    const char* nome;
    QRect lugar;
};
struct FigurasAbertura {
    QRect janela;
    std::vector<LugarAbertura> controles;
};
const FigurasAbertura kFigurasAbertura = {
    QRect(390, 287, 426, 218),
    {{&TelaAbertura::Imagem, "Image1", {16, 8, 113, 153}},
     {&TelaAbertura::Nome, "Label1", {152, 16, 233, 72}},
     {&TelaAbertura::Versao, "Label3", {366, 199, 0, 0}}},
};

TEST(Abertura, IsABorderlessWindowWithThePictureNameAndVersion) {
    TelaAbertura abertura;
    EXPECT_TRUE(abertura.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(abertura.size(), kFigurasAbertura.janela.size());
    EXPECT_EQ(abertura.pos(), kFigurasAbertura.janela.topLeft());
    for (const LugarAbertura& lugar : kFigurasAbertura.controles) {
        const QLabel* controle = (abertura.*lugar.controle)();
        EXPECT_EQ(controle->objectName(), QString::fromLatin1(lugar.nome));
        if (lugar.lugar.width() > 0) {
            EXPECT_EQ(controle->geometry(), lugar.lugar) << lugar.nome;
        } else {
            EXPECT_EQ(controle->pos(), lugar.lugar.topLeft()) << lugar.nome;
        }
    }

    EXPECT_EQ(abertura.Imagem()->pixmap().size(), QSize(113, 153));
    EXPECT_EQ(abertura.Nome()->text(), QStringLiteral("Programa para Geração de \nArquivo de "
                                                      "Importação no \nTavilo"));
    EXPECT_EQ(abertura.Nome()->font().pixelSize(), 19);
    EXPECT_TRUE(abertura.Nome()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(abertura.Versao()->text(), QStringLiteral("Versão 2.0"));

    EXPECT_EQ(abertura.Relogio()->interval(), 7000);
    EXPECT_TRUE(abertura.Relogio()->isSingleShot());
    EXPECT_FALSE(abertura.Relogio()->isActive());
}

TEST(Abertura, ClosesItselfOnceItsTimeIsUp) {
    TelaAbertura abertura;
    abertura.Relogio()->setInterval(1);
    abertura.Mostra();
    EXPECT_EQ(abertura.result(), QDialog::Accepted);
    EXPECT_FALSE(abertura.isVisible());
}

TEST(Abertura, ClosesAtAClickOrAKey) {
    struct Caso {
        const char* nome;
        std::function<void(TelaAbertura&)> acao;
    } casos[] = {
        {"a click on the picture",
         [](TelaAbertura& tela) { QTest::mouseClick(tela.Imagem(), Qt::LeftButton); }},
        {"a click on the window",
         [](TelaAbertura& tela) { QTest::mouseClick(&tela, Qt::LeftButton); }},
        {"Escape", [](TelaAbertura& tela) { QTest::keyClick(&tela, Qt::Key_Escape); }},
        {"Space", [](TelaAbertura& tela) { QTest::keyClick(&tela, Qt::Key_Space); }},
        {"a letter", [](TelaAbertura& tela) { QTest::keyClick(&tela, Qt::Key_A); }},
    };
    for (const Caso& caso : casos) {
        TelaAbertura abertura;
        QElapsedTimer relogio;
        relogio.start();
        teste::AoAbrir quandoAbrir(&abertura, [&] { caso.acao(abertura); });
        abertura.Mostra();  // returns once closed
        EXPECT_TRUE(quandoAbrir.Executou()) << caso.nome;
        EXPECT_LT(relogio.elapsed(), TelaAbertura::kIntervaloMs / 2) << caso.nome;
        EXPECT_FALSE(abertura.isVisible()) << caso.nome;
        EXPECT_FALSE(abertura.Relogio()->isActive()) << caso.nome;
    }
}

class AberturaSobreJanela : public teste::ProgramaTeste {};

TEST_F(AberturaSobreJanela, ShowingTheMainWindowShowsTheSplashModallyOverIt) {
    TelaAbertura abertura;
    janelas->principal.DefineJanelas(&abertura, &janelas->detalhes, &janelas->relacao);
    bool modalSobreAJanela = false;
    bool contando = false;
    teste::AoAbrir quandoAbrir(&abertura, [&] {
        modalSobreAJanela =
            janelas->principal.isVisible() && QApplication::activeModalWidget() == &abertura;
        contando = abertura.Relogio()->isActive();
        abertura.Timer1Timer();  // as when its time is up
    });
    janelas->principal.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(quandoAbrir.Executou());
    EXPECT_TRUE(modalSobreAJanela);
    EXPECT_TRUE(contando);
    EXPECT_FALSE(abertura.isVisible());
}

}  // namespace
}  // namespace quenvara
