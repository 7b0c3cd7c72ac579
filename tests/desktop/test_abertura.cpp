// The splash window and its showing over the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <vector>

#include "apoio/Programa.h"
#include "app/ArgumentosPrograma.h"
#include "app/TelaAbertura.h"
#include "desktop/TextoQt.h"

namespace quenvara {
namespace {

// The splash window's figures as designed: the window's place, then each label with its name
// in the form and its place (width and height 0: only the position counts).
struct LugarAbertura {
    // A pointer to the accessor, not to a label, so the table can be built before a window exists;
    // each test applies it to its own window.
    QLabel* (TelaAbertura::*controle)() const;
    const char* nome;
    QRect lugar;
};
struct FigurasAbertura {
    QRect janela;
    std::vector<LugarAbertura> controles;
};
// The version label has no size here, so its position is compared and its width and height are
// left to the font.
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
        if (controle == abertura.Nome()) {
            // The designed box, widened about its centre where this system's font draws the
            // text wider.
            EXPECT_EQ(controle->y(), lugar.lugar.y());
            EXPECT_EQ(controle->height(), lugar.lugar.height());
            EXPECT_EQ(controle->width(),
                      std::max(lugar.lugar.width(), controle->sizeHint().width()));
            // One pixel of difference is allowed because centres are whole numbers: widening 233
            // pixels to 236 cannot keep exactly the same centre.
            EXPECT_LE(std::abs(controle->geometry().center().x() - lugar.lugar.center().x()), 1);
        } else if (lugar.lugar.width() > 0) {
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
    // The time must not start running when the window is created, but when it is shown.
    EXPECT_FALSE(abertura.Relogio()->isActive());
}

// Mostra returns once the window has closed. Nothing else here closes it, so returning at all
// shows that the timer did, and the 1 ms interval spares the test the full wait.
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
        {"a click on the picture", [](TelaAbertura& tela) { teste::CliqueMouse(tela.Imagem()); }},
        {"a click on the window", [](TelaAbertura& tela) { teste::CliqueMouse(&tela); }},
        {"Escape", [](TelaAbertura& tela) { teste::TeclaEm(&tela, Qt::Key_Escape); }},
        {"Space", [](TelaAbertura& tela) { teste::TeclaEm(&tela, Qt::Key_Space); }},
        {"a letter", [](TelaAbertura& tela) { teste::TeclaEm(&tela, Qt::Key_A); }},
    };
    for (const Caso& caso : casos) {
        TelaAbertura abertura;
        QElapsedTimer relogio;
        relogio.start();
        // Armed before Mostra, which blocks until the window closes; the action then runs inside
        // its event loop.
        teste::AoAbrir quandoAbrir(&abertura, [&] { caso.acao(abertura); });
        abertura.Mostra();  // returns once closed
        EXPECT_TRUE(quandoAbrir.Executou()) << caso.nome;
        // The window would close by itself in the end, so closing alone proves nothing. Taking
        // less than half the interval shows that the action closed it.
        EXPECT_LT(relogio.elapsed(), TelaAbertura::kIntervaloMs / 2) << caso.nome;
        EXPECT_FALSE(abertura.isVisible()) << caso.nome;
        // A timer left running would fire on a window that is already closed.
        EXPECT_FALSE(abertura.Relogio()->isActive()) << caso.nome;
    }
}

// Takes the lists, windows and scripted answers from ProgramaTeste; each test adds its own splash,
// which Janelas leaves out.
class AberturaSobreJanela : public teste::ProgramaTeste {};

TEST_F(AberturaSobreJanela, ShowingTheMainWindowShowsTheSplashModallyOverIt) {
    TelaAbertura abertura;
    // Repeats the wiring done by Janelas, this time with a splash in place of the null pointer.
    janelas->principal.DefineJanelas(&abertura, &janelas->detalhes, &janelas->relacao);
    bool modalSobreAJanela = false;
    bool contando = false;
    teste::AoAbrir quandoAbrir(&abertura, [&] {
        // Noted while the splash is up and checked afterwards, because once it closes it is no
        // longer the active modal widget. Both flags start false, so they fail the test if the
        // action never runs.
        modalSobreAJanela =
            janelas->principal.isVisible() && QApplication::activeModalWidget() == &abertura;
        contando = abertura.Relogio()->isActive();
        abertura.Timer1Timer();  // as when its time is up
    });
    janelas->principal.show();
    // Lets work that showing the window left in the event queue run before the results are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(quandoAbrir.Executou());
    EXPECT_TRUE(modalSobreAJanela);
    EXPECT_TRUE(contando);
    EXPECT_FALSE(abertura.isVisible());
}

TEST_F(AberturaSobreJanela, ARecordFileNamedOnTheCommandLineOpensOnceTheSplashHasClosed) {
    // The first record's brand "X" is not in ListasTeste and the second record passes every check,
    // hence the 2 records and 1 error expected below.
    const std::filesystem::path csv =
        ArquivoCsv("vendas de marco.csv", {teste::LinhaCsv({{3, "X"}}), teste::LinhaCsv()});
    TelaAbertura abertura;
    janelas->principal.DefineJanelas(&abertura, &janelas->detalhes, &janelas->relacao);
    AbreAoFimDaAbertura(abertura, janelas->principal, csv);
    // Starts true, the failing value, so the test cannot pass unless the action really looked
    // while the splash was showing.
    bool abertoSobAAbertura = true;
    teste::AoAbrir quandoAbrir(&abertura, [&] {
        abertoSobAAbertura = Dados().ArquivoAberto();
        abertura.Timer1Timer();
    });
    janelas->principal.show();
    // The file opens from the event loop some time after the splash closes, so events are
    // processed until it is open. The limit of 100 rounds makes a file that never opens fail at
    // the assertion below instead of hanging the test.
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
    // Built from the current folder, so that it is an absolute path on each platform, drive letter
    // included on Windows.
    const QString absoluto = QDir::current().absoluteFilePath(QStringLiteral("outra/março.csv"));
    struct Caso {
        QStringList argumentos;
        std::optional<QString> arquivo;
    };
    // The cases cover no argument, an option alone, an empty argument, a relative path and, last,
    // an option followed by two paths, of which the first wins and stays as it is because it is
    // already absolute.
    const Caso casos[] = {
        {{programa}, std::nullopt},
        {{programa, QStringLiteral("--version")}, std::nullopt},
        {{programa, QString()}, std::nullopt},
        {{programa, relativo}, QDir::current().absoluteFilePath(relativo)},
        {{programa, QStringLiteral("-x"), absoluto, relativo}, absoluto},
    };
    for (const Caso& caso : casos) {
        const auto arquivo = ArquivoDosArgumentos(caso.argumentos);
        // Must be an assertion that ends the test: past it, both sides have a value or neither
        // does, so the expected path can be dereferenced after checking `arquivo` alone.
        ASSERT_EQ(arquivo.has_value(), caso.arquivo.has_value())
            << caso.argumentos.join(' ').toStdString();
        if (arquivo) {
            EXPECT_EQ(*arquivo, CaminhoDeQ(*caso.arquivo));
        }
    }
}

}  // namespace
}  // namespace quenvara
