// "&Salvar" from every page of the main window, with the same Alt+S; the folder chooser opens at
// the folder chosen last, and the message after saving names it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>

#include "apoio/Programa.h"
#include "desktop/DialogoPasta.h"
#include "desktop/TextoQt.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaCsv;

class SalvarPaginas : public teste::ProgramaTeste {
  protected:
    void SetUp() override {
        QSettings().remove(QStringLiteral("UltimaPastaImportacao"));
        ProgramaTeste::SetUp();
    }
    void TearDown() override {
        Principal().hide();
        QSettings().remove(QStringLiteral("UltimaPastaImportacao"));
    }

    // The "&Salvar" buttons that show on the page in front.
    std::vector<QPushButton*> SalvarVisiveis() {
        std::vector<QPushButton*> visiveis;
        for (QPushButton* botao : {Principal().BotaoSalvar(), Principal().BotaoSalvarPaginas()}) {
            if (botao->isVisible()) visiveis.push_back(botao);
        }
        return visiveis;
    }
};

TEST_F(SalvarPaginas, AltSGeneratesTheImportFileFromEveryPage) {
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv()}));
    Principal().show();
    Principal().activateWindow();
    ASSERT_TRUE(teste::EsperaJanelaAtiva(&Principal()));
    for (QWidget* pagina : {Principal().PaginaVerificar(), Principal().PaginaAbrir(),
                            static_cast<QWidget*>(Resumo().Pagina())}) {
        Paginas()->setCurrentWidget(pagina);
        const QString nome = PaginaMostrada();
        // One "&Salvar" in view at a time, so that Alt+S is never ambiguous.
        const std::vector<QPushButton*> visiveis = SalvarVisiveis();
        ASSERT_EQ(visiveis.size(), 1u) << nome.toStdString();
        EXPECT_EQ(visiveis.front()->text(), QStringLiteral("&Salvar"));
        // Typed into the window as the window system gives it (where this Qt can: not the Qt
        // built for Windows, whose tests only click).
        if (teste::TemAtalhosDeTeclado()) {
            dialogos.dialogos.clear();
            teste::AtalhoNaJanela(&Principal(), QKeySequence(QStringLiteral("Alt+S")));
            // A button's mnemonic presses it as a click does, shown for a moment first.
            EXPECT_TRUE(teste::EsperaAte([&] { return !dialogos.dialogos.empty(); }, 2000));
            ASSERT_EQ(dialogos.dialogos.size(), 1u) << nome.toStdString();
            EXPECT_EQ(dialogos.dialogos[0].titulo, QStringLiteral("Gerar Arquivo"));
        }
        // And by the button in view.
        dialogos.dialogos.clear();
        visiveis.front()->click();
        EXPECT_EQ(dialogos.dialogos.size(), 1u) << nome.toStdString();
    }
    EXPECT_TRUE(caixas.caixas.empty());
}

TEST_F(SalvarPaginas, TheChooserOpensAtTheFolderChosenLastAndTheMessageNamesIt) {
    const fs::path primeira = pasta / "saida" / "marco";
    fs::create_directories(primeira);
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv()}));
    dialogos.dialogos.clear();
    dialogos.respostas = {QDeCaminho(primeira)};
    Principal().BT_SalvarClick();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_TRUE(caixas.caixas[0].texto.endsWith(QStringLiteral("\n") + QDeCaminho(primeira)))
        << caixas.caixas[0].texto.toStdString();

    Reinicia();  // also at the next start
    Abre(ArquivoCsv("vendas.csv", {LinhaCsv()}));
    dialogos.dialogos.clear();
    Principal().BT_SalvarClick();  // cancelled
    ASSERT_EQ(dialogos.dialogos.size(), 1u);
    EXPECT_EQ(CaminhoDeQ(dialogos.dialogos[0].pasta), primeira);
}

TEST(DialogoPastaSeleciona, OpensTheTreeDownToTheFolderAndSelectsIt) {
    teste::PastaTemporaria area;
    const fs::path funda = area / "Vendas" / "2024" / "Marco";
    fs::create_directories(funda);
    fs::create_directories(area / "Outra");
    DialogoPasta dialogo(nullptr, QStringLiteral("Gerar Arquivo"), QDeCaminho(area.Caminho()));
    dialogo.Seleciona(QDeCaminho(funda));
    const QList<QTreeWidgetItem*> escolhidos = dialogo.Arvore()->selectedItems();
    ASSERT_EQ(escolhidos.size(), 1);
    EXPECT_EQ(escolhidos[0]->text(0), QStringLiteral("Marco"));
    for (const QTreeWidgetItem* acima = escolhidos[0]->parent(); acima; acima = acima->parent())
        EXPECT_TRUE(acima->isExpanded()) << acima->text(0).toStdString();
    EXPECT_TRUE(dialogo.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    dialogo.accept();
    EXPECT_EQ(CaminhoDeQ(*dialogo.PastaEscolhida()), funda);
}

}  // namespace
}  // namespace quenvara
