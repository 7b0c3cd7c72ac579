// The main window and the details window grow and maximize, the extra room going to the grids and
// to what is written beside the record's values; their place comes back at the next start,
// brought onto the screen when the screen is no longer what it was.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QToolButton>

#include "apoio/AcessoSessao.h"
#include "apoio/Programa.h"
#include "base/Campos.h"
#include "desktop/Ancoragem.h"
#include "desktop/GuardaGeometria.h"

namespace quenvara {
namespace {

using teste::LinhaCsv;

TEST(LugarAncorado, MovesEachEdgeByItsShareOfTheGrowth) {
    const QRect projetado(16, 24, 681, 120);
    struct Caso {
        const char* nome;
        Bordas bordas;
        QSize crescimento;
        QRect esperado;
    } casos[] = {
        {"designed size", kEsticaTudo, {0, 0}, projetado},
        {"stays", {0, 0, 0, 0}, {300, 200}, projetado},
        {"stretched", kEsticaTudo, {300, 200}, {16, 24, 981, 320}},
        {"upper half", {0, 0, 1, 0.5}, {300, 200}, {16, 24, 981, 220}},
        {"lower half", {0, 0.5, 1, 1}, {300, 200}, {16, 124, 981, 220}},
        {"with the bottom", kAcompanhaBase, {300, 201}, {16, 225, 681, 120}},
        {"centred", {0.5, 1, 0.5, 1}, {101, 10}, {67, 34, 681, 120}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(LugarAncorado(projetado, caso.bordas, caso.crescimento), caso.esperado)
            << caso.nome;
    }
}

TEST(TrazParaTela, KeepsAWindowOnAScreenAndBringsBackOneThatIsNot) {
    const QRect tela(0, 0, 1366, 728);
    const QRect segunda(1366, 0, 1920, 1040);
    struct Caso {
        const char* nome;
        QRect lugar;
        QList<QRect> telas;
        QRect esperado;
    } casos[] = {
        {"on the screen", {100, 80, 900, 600}, {tela}, {100, 80, 900, 600}},
        {"on the second screen", {2000, 100, 900, 600}, {tela, segunda}, {2000, 100, 900, 600}},
        {"the second screen unplugged", {2000, 100, 900, 600}, {tela}, {466, 100, 900, 600}},
        {"partly below", {100, 500, 900, 600}, {tela}, {100, 128, 900, 600}},
        {"left of every screen", {-3000, -50, 719, 469}, {tela, segunda}, {0, 0, 719, 469}},
        {"larger than a smaller screen", {0, 0, 1900, 1000}, {tela}, {0, 0, 1366, 728}},
        {"mostly on the second", {1200, 0, 900, 600}, {tela, segunda}, {1366, 0, 900, 600}},
        {"no screen at all", {5000, 5000, 10, 10}, {}, {5000, 5000, 10, 10}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(TrazParaTela(caso.lugar, caso.telas), caso.esperado) << caso.nome;
    }
}

class TamanhoJanelas : public teste::ProgramaTeste {
  protected:
    void SetUp() override {
        QSettings().remove(QStringLiteral("Janelas"));
        ProgramaTeste::SetUp();
    }
    void TearDown() override {
        Detalhes().hide();
        Principal().hide();
        QSettings().remove(QStringLiteral("Janelas"));
    }

    // How many rows a grid shows whole, its page in front.
    int LinhasVisiveis(QTableView* grade) {
        for (QWidget* pagina = grade->parentWidget(); pagina; pagina = pagina->parentWidget()) {
            if (Paginas()->indexOf(pagina) >= 0) Paginas()->setCurrentWidget(pagina);
        }
        caixas.caixas.clear();
        const int altura = grade->viewport()->height();
        const int linha = grade->rowHeight(0);
        return linha > 0 ? altura / linha : 0;
    }

    static QRect Tela() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A file of 80 records, each with an error.
    void AbreOitentaErros() {
        Abre(ArquivoCsv("vendas.csv", std::vector<std::string>(80, LinhaCsv({{3, "XPTO"}}))));
    }
};

TEST_F(TamanhoJanelas, TheMainWindowGrowsAndMaximizesItsGridsShowingMoreRows) {
    EXPECT_EQ(Principal().size(), QSize(719, 469));
    EXPECT_EQ(Principal().minimumSize(), QSize(719, 469));
    EXPECT_GT(Principal().maximumWidth(), 719);
    EXPECT_TRUE(Principal().windowFlags() & Qt::WindowMaximizeButtonHint);

    AbreOitentaErros();
    Principal().show();
    struct Grade {
        QTableView* grade;
        int antes;
    } grades[] = {
        {Principal().GradeRegistros(), 0}, {Principal().GradeErros(), 0}, {Resumo().Grade(), 0}};
    for (Grade& grade : grades)
        grade.antes = LinhasVisiveis(grade.grade);
    const QSize maior = QSize(719, 469) + QSize(200, 300);
    ASSERT_LE(maior.height(), Tela().height()) << "the test screen is too small";
    Principal().resize(maior);
    for (const Grade& grade : grades) {
        const QString nome = grade.grade->objectName();
        EXPECT_GT(grade.antes, 0) << nome.toStdString();
        EXPECT_GE(LinhasVisiveis(grade.grade), grade.antes + 5) << nome.toStdString();
        // No grid reaches beyond its page.
        const QRect naPagina(grade.grade->mapTo(Paginas(), QPoint(0, 0)), grade.grade->size());
        EXPECT_TRUE(Paginas()->rect().contains(naPagina)) << nome.toStdString();
    }
    // The grids share the height: neither covers the other.
    const QRect registros = Principal().GradeRegistros()->geometry();
    const QRect erros(Principal().GradeErros()->mapTo(Principal().PaginaVerificar(), QPoint()),
                      Principal().GradeErros()->size());
    EXPECT_FALSE(registros.intersects(erros));
    EXPECT_GT(Principal().RotuloTotalErros()->mapTo(&Principal(), QPoint()).y(),
              Principal().GradeErros()->mapTo(&Principal(), QPoint()).y() +
                  Principal().GradeErros()->height());

    // Back at the designed size, everything stands where it was designed to.
    Principal().resize(719, 469);
    EXPECT_EQ(Paginas()->geometry(), QRect(0, 16, 713, 441));
    EXPECT_EQ(Principal().GradeRegistros()->geometry(), QRect(16, 24, 681, 120));
    EXPECT_EQ(Principal().findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->geometry(),
              QRect(16, 176, 673, 209));
    EXPECT_EQ(Principal().RotuloTotalErros()->pos(), QPoint(80, 184));

    Principal().showMaximized();
    EXPECT_TRUE(Principal().isMaximized());
}

TEST_F(TamanhoJanelas, TheDetailsWindowGrowsTheRoomGoingBesideTheValues) {
    teste::AcessoSessao::Listas(Dados()).ListaCalibres.Adiciona(std::string(50, 'C'));
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv({{6, std::string(49, 'C') + "X"}})}));
    Detalhes().AbreRegistro(1);
    EXPECT_EQ(Detalhes().minimumSize(), Detalhes().size());
    EXPECT_GT(Detalhes().maximumWidth(), Detalhes().width());
    EXPECT_TRUE(Detalhes().windowFlags() & Qt::WindowMaximizeButtonHint);
    const QToolButton* corrigir = Detalhes().CorrecaoDaLinha(kColunaCalibre);
    QLabel* motivo = Detalhes().MotivoDaLinha(kColunaCalibre);
    // No room beside the long value for the correction and the reason whole.
    EXPECT_TRUE(corrigir->isHidden() || motivo->isHidden() || motivo->text() != motivo->toolTip());

    const QPoint fechar = Detalhes().BotaoFechar()->pos();
    // Room enough for the whole texts in any of the fonts the tests meet (Windows' is wider).
    constexpr int kMais = 1600;
    Detalhes().resize(Detalhes().size() + QSize(kMais, 100));
    EXPECT_EQ(Detalhes().Grupo()->size(), QSize(593 + kMais, 457 + 100));
    EXPECT_EQ(Detalhes().BotaoFechar()->pos(), fechar + QPoint(kMais / 2, 100));
    // The rows stay where they are; what is written beside them now fits whole.
    EXPECT_EQ(Detalhes().ValorDaLinha(kColunaCalibre)->pos(), QPoint(248, 32 + 16 * 6));
    EXPECT_FALSE(corrigir->isHidden());
    EXPECT_FALSE(motivo->isHidden());
    EXPECT_EQ(motivo->text(), motivo->toolTip());
    EXPECT_GT(motivo->x(), corrigir->geometry().right());
    EXPECT_LE(motivo->geometry().right(), Detalhes().Grupo()->width());
}

TEST_F(TamanhoJanelas, BothWindowsComeBackWhereTheyWereLeft) {
    Principal().show();
    Principal().setGeometry(QRect(Tela().topLeft() + QPoint(20, 30), QSize(730, 480)));
    const QRect principal = Principal().geometry();
    Principal().hide();
    teste::AdicionaRegistro(Dados(), teste::RegistroCompleto(1));
    Detalhes().AbreRegistro(1);
    Detalhes().showMaximized();
    ASSERT_TRUE(Detalhes().isMaximized());
    Detalhes().hide();

    Reinicia();  // as the next start of the program does
    EXPECT_EQ(Principal().geometry(), principal);
    EXPECT_FALSE(Principal().windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(Detalhes().windowState() & Qt::WindowMaximized);
}

TEST_F(TamanhoJanelas, APlaceOffTheScreenComesBackOnIt) {
    // Kept on a screen that is there no more, larger than the one there is.
    QSettings().setValue(GuardaGeometria::ChaveLugar(QStringLiteral("Principal")),
                         QRect(Tela().right() + 500, Tela().bottom() + 300, Tela().width() + 100,
                               Tela().height() / 2 + 100));
    Reinicia();
    EXPECT_TRUE(Tela().contains(Principal().geometry())) << Principal().geometry().x();
    EXPECT_EQ(Principal().width(), Tela().width());
    EXPECT_GE(Principal().height(), 469);
}

}  // namespace
}  // namespace quenvara
