// The folder chooser of "&Salvar", the same on every platform: its instruction above a tree of
// the file system's folders only, rooted at the user's desktop folder, whose branches are the
// desktop's folders, the user's own folder and the computer's drives; nothing is selected at
// first unless the folder chosen last time is given, OK needs a folder selected, Cancel gives
// nothing. Modal to the whole application.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quenvara {

class DialogoPasta : public QDialog {
    Q_OBJECT

  public:
    // `areaDeTrabalho`: the folder at the root (the desktop, or the home folder without one).
    DialogoPasta(QWidget* pai, const QString& instrucao, const QString& areaDeTrabalho);

    // Opens the tree down to `pasta` and selects it, as the folder chosen last time; nothing when
    // the folder is in none of the tree's branches.
    void Seleciona(const QString& pasta);

    // The chosen folder once the dialog was accepted.
    std::optional<QString> PastaEscolhida() const;

    // The user's desktop folder, or the home folder where there is none.
    static QString AreaDeTrabalho();

    // The controls, by what they show.
    QLabel* Instrucao() const { return instrucao_; }
    QTreeWidget* Arvore() const { return arvore_; }
    QPushButton* BotaoOk() const;
    QPushButton* BotaoCancelar() const;

  private:
    // Fills a folder's item with its subfolders, the first time it is opened.
    void Abre(QTreeWidgetItem* item);
    QTreeWidgetItem* NovoItem(QTreeWidgetItem* pai, const QString& nome, const QString& caminho);

    QLabel* instrucao_ = nullptr;
    QTreeWidget* arvore_ = nullptr;
    QDialogButtonBox* botoes_ = nullptr;
};

}  // namespace quenvara
