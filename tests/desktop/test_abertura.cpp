// The splash window and its showing over the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include "apoio/Programa.h"
#include "app/ArgumentosPrograma.h"
#include "app/TelaAbertura.h"
#include "desktop/TextoQt.h"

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

TEST_F(AberturaSobreJanela, ARecordFileNamedOnTheCommandLineOpensOnceTheSplashHasClosed) {
    const std::filesystem::path csv =
        ArquivoCsv("vendas de marco.csv", {teste::LinhaCsv({{3, "X"}}), teste::LinhaCsv()});
    TelaAbertura abertura;
    janelas->principal.DefineJanelas(&abertura, &janelas->detalhes, &janelas->relacao);
    AbreAoFimDaAbertura(abertura, janelas->principal, csv);
    bool abertoSobAAbertura = true;
    teste::AoAbrir quandoAbrir(&abertura, [&] {
        abertoSobAAbertura = Dados().ArquivoAberto();
        abertura.Timer1Timer();
    });
    janelas->principal.show();
    for (int i = 0; i < 100 && !Dados().ArquivoAberto(); ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(quandoAbrir.Executou());
    EXPECT_FALSE(abertoSobAAbertura);
    ASSERT_TRUE(Dados().ArquivoAberto());
    EXPECT_EQ(Dados().NomeArquivo(), csv);
    EXPECT_EQ(QtdRegistrosMostrada(), QStringLiteral("2"));
    EXPECT_EQ(TotalErrosMostrado(), QStringLiteral("1"));
}

TEST(ArgumentosPrograma, TheRecordFileIsTheFirstArgumentThatIsNoOptionMadeAbsolute) {
    const QString programa = QStringLiteral("quenvara");
    const QString relativo = QStringLiteral("pasta/vendas ç.csv");
    const QString absoluto = QDir::current().absoluteFilePath(QStringLiteral("outra/março.csv"));
    struct Caso {
        QStringList argumentos;
        std::optional<QString> arquivo;
    };
    const Caso casos[] = {
        {{programa}, std::nullopt},
        {{programa, QStringLiteral("--version")}, std::nullopt},
        {{programa, QString()}, std::nullopt},
        {{programa, relativo}, QDir::current().absoluteFilePath(relativo)},
        {{programa, QStringLiteral("-x"), absoluto, relativo}, absoluto},
    };
    for (const Caso& caso : casos) {
        const auto arquivo = ArquivoDosArgumentos(caso.argumentos);
        ASSERT_EQ(arquivo.has_value(), caso.arquivo.has_value())
            << caso.argumentos.join(' ').toStdString();
        if (arquivo) {
            EXPECT_EQ(*arquivo, CaminhoDeQ(*caso.arquivo));
        }
    }
}

}  // namespace
}  // namespace quenvara
