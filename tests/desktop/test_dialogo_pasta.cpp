// The folder chooser of "&Salvar": its instruction above a tree of folders rooted at the desktop
// folder, nothing selected, OK only with a folder selected, Cancel giving nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "apoio/ApoioDesktop.h"
#include "apoio/ApoioTestes.h"
#include "desktop/DialogoPasta.h"
#include "desktop/TextoQt.h"

namespace quenvara {
namespace {

using teste::AoAbrir;

class DialogoPastaTeste : public ::testing::Test {
  protected:
    DialogoPastaTeste() {
        std::filesystem::create_directories(pasta_ / "Vendas" / "Marco");
        std::filesystem::create_directories(pasta_ / "Outra");
        teste::EscreveArquivo(pasta_ / "nota.txt", "um arquivo, que a árvore não mostra");
    }

    QString Area() const { return QDeCaminho(pasta_.Caminho()); }
    static QPushButton* Ok(DialogoPasta& dialogo) { return dialogo.BotaoOk(); }
    static QStringList Filhos(const QTreeWidgetItem* item) {
        QStringList nomes;
        for (int i = 0; i < item->childCount(); ++i)
            nomes << item->child(i)->text(0);
        return nomes;
    }

    teste::PastaTemporaria pasta_;
};

TEST_F(DialogoPastaTeste, ShowsTheInstructionAboveFoldersOnlyRootedAtTheDesktop) {
    DialogoPasta dialogo(nullptr, QStringLiteral("Gerar Arquivo"), Area());
    EXPECT_EQ(dialogo.Instrucao()->text(), QStringLiteral("Gerar Arquivo"));
    EXPECT_EQ(dialogo.windowModality(), Qt::ApplicationModal);

    QTreeWidget* arvore = dialogo.Arvore();
    ASSERT_EQ(arvore->topLevelItemCount(), 1);
    const QTreeWidgetItem* raiz = arvore->topLevelItem(0);
    EXPECT_TRUE(raiz->isExpanded());
    // The desktop's folders (no file), then the user's folder and the drives.
    const QStringList filhos = Filhos(raiz);
    ASSERT_GE(filhos.size(), 3);
    EXPECT_EQ(filhos.mid(0, 2), (QStringList{QStringLiteral("Outra"), QStringLiteral("Vendas")}));
    EXPECT_FALSE(filhos.contains(QStringLiteral("nota.txt")));
    EXPECT_TRUE(
        filhos.contains(QDir::toNativeSeparators(QDir::drives().front().absoluteFilePath())));

    // Nothing is selected, and OK waits for a folder.
    EXPECT_TRUE(arvore->selectedItems().isEmpty());
    EXPECT_FALSE(Ok(dialogo)->isEnabled());

    // A folder's own folders appear when it is opened.
    QTreeWidgetItem* vendas = raiz->child(1);
    EXPECT_EQ(vendas->childCount(), 0);
    vendas->setExpanded(true);  // what a click on its branch sign does
    EXPECT_EQ(Filhos(vendas), QStringList{QStringLiteral("Marco")});
}

TEST_F(DialogoPastaTeste, OkGivesTheSelectedFolderAndCancelGivesNothing) {
    for (const bool aceita : {true, false}) {
        DialogoPasta dialogo(nullptr, QStringLiteral("Gerar Arquivo"), Area());
        AoAbrir quandoAbrir(&dialogo, [&] {
            // "Vendas" clicked in the tree, then OK or Cancel.
            QTreeWidget* arvore = dialogo.Arvore();
            QTreeWidgetItem* vendas = arvore->topLevelItem(0)->child(1);
            arvore->scrollToItem(vendas);
            teste::CliqueMouse(arvore->viewport(), Qt::NoModifier,
                               arvore->visualItemRect(vendas).center());
            ASSERT_TRUE(vendas->isSelected());
            ASSERT_TRUE(Ok(dialogo)->isEnabled());
            teste::Clica(aceita ? Ok(dialogo) : dialogo.BotaoCancelar());
        });
        dialogo.exec();
        ASSERT_TRUE(quandoAbrir.Executou());
        if (aceita) {
            ASSERT_TRUE(dialogo.PastaEscolhida().has_value());
            EXPECT_EQ(CaminhoDeQ(*dialogo.PastaEscolhida()), pasta_ / "Vendas");
        } else {
            EXPECT_FALSE(dialogo.PastaEscolhida().has_value());
        }
    }
}

TEST(DialogoPasta, TheDesktopFolderOrTheHomeFolderWithoutOne) {
    const QString area = DialogoPasta::AreaDeTrabalho();
    EXPECT_TRUE(QDir(area).exists());
}

}  // namespace
}  // namespace quenvara
