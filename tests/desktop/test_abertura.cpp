// The splash window and its showing over the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "apoio/Programa.h"
#include "app/Unit4.h"

namespace quenvara {
namespace {

TEST(Abertura, IsABorderlessWindowWithThePictureNameAndVersion) {
    TForm4 abertura;
    EXPECT_TRUE(abertura.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(abertura.size(), QSize(426, 218));
    EXPECT_EQ(abertura.pos(), QPoint(390, 287));

    auto* imagem = abertura.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(imagem, nullptr);
    EXPECT_EQ(imagem->geometry(), QRect(16, 8, 113, 153));
    EXPECT_EQ(imagem->pixmap().size(), QSize(113, 153));

    auto* nome = abertura.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(nome, nullptr);
    // The designed box, widened about its centre where this system's font draws the text wider.
    const QRect desenhada(152, 16, 233, 72);
    EXPECT_EQ(nome->y(), desenhada.y());
    EXPECT_EQ(nome->height(), desenhada.height());
    EXPECT_EQ(nome->width(), std::max(desenhada.width(), nome->sizeHint().width()));
    EXPECT_LE(std::abs(nome->geometry().center().x() - desenhada.center().x()), 1);
    EXPECT_EQ(nome->text(), QStringLiteral("Programa para Geração de \nArquivo de Importação "
                                           "no \nTavilo"));
    EXPECT_EQ(nome->font().pixelSize(), 19);
    EXPECT_TRUE(nome->alignment() & Qt::AlignHCenter);

    auto* versao = abertura.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(versao, nullptr);
    EXPECT_EQ(versao->pos(), QPoint(366, 199));
    EXPECT_EQ(versao->text(), QStringLiteral("Versão 2.0"));

    EXPECT_EQ(abertura.Timer1->interval(), 7000);
    EXPECT_TRUE(abertura.Timer1->isSingleShot());
    EXPECT_FALSE(abertura.Timer1->isActive());
}

TEST(Abertura, ClosesItselfOnceItsTimeIsUp) {
    TForm4 abertura;
    abertura.Timer1->setInterval(1);
    EXPECT_EQ(abertura.exec(), QDialog::Accepted);
    EXPECT_FALSE(abertura.isVisible());
}

class AberturaSobreJanela : public teste::ProgramaTeste {};

TEST_F(AberturaSobreJanela, ShowingTheMainWindowShowsTheSplashModallyOverIt) {
    TForm4 abertura;
    janelas->form1.DefineJanelas(&abertura, &janelas->form2);
    bool modalSobreAJanela = false;
    bool contando = false;
    teste::AoAbrir quandoAbrir(&abertura, [&] {
        modalSobreAJanela =
            janelas->form1.isVisible() && QApplication::activeModalWidget() == &abertura;
        contando = abertura.Timer1->isActive();
        abertura.Timer1Timer();  // as when its time is up
    });
    janelas->form1.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(quandoAbrir.Executou());
    EXPECT_TRUE(modalSobreAJanela);
    EXPECT_TRUE(contando);
    EXPECT_FALSE(abertura.isVisible());
}

}  // namespace
}  // namespace quenvara
