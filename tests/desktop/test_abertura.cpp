// The splash window and its showing over the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

#include "apoio/Programa.h"
#include "app/TelaAbertura.h"

namespace quenvara {
namespace {

TEST(Abertura, IsABorderlessWindowWithThePictureNameAndVersion) {
    TelaAbertura abertura;
    EXPECT_TRUE(abertura.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(abertura.size(), QSize(426, 218));
    EXPECT_EQ(abertura.pos(), QPoint(390, 287));

    QLabel* imagem = abertura.Imagem();
    EXPECT_EQ(imagem->objectName(), QStringLiteral("Image1"));
    EXPECT_EQ(imagem->geometry(), QRect(16, 8, 113, 153));
    EXPECT_EQ(imagem->pixmap().size(), QSize(113, 153));

    QLabel* nome = abertura.Nome();
    EXPECT_EQ(nome->objectName(), QStringLiteral("Label1"));
    EXPECT_EQ(nome->geometry(), QRect(152, 16, 233, 72));
    EXPECT_EQ(nome->text(), QStringLiteral("Programa para Geração de \nArquivo de Importação "
                                           "no \nTavilo"));
    EXPECT_EQ(nome->font().pixelSize(), 19);
    EXPECT_TRUE(nome->alignment() & Qt::AlignHCenter);

    QLabel* versao = abertura.Versao();
    EXPECT_EQ(versao->objectName(), QStringLiteral("Label3"));
    EXPECT_EQ(versao->pos(), QPoint(366, 199));
    EXPECT_EQ(versao->text(), QStringLiteral("Versão 2.0"));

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
