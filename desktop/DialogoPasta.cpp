/*
 * Shows a tree of folders and reports the one selected when the dialog is accepted. Items carry
 * their path and a flag telling whether their subfolders were read, so the disk is read one level
 * at a time, as the user expands a branch or as a path is followed down to a folder. OK follows
 * the selection. A folder to start from has to be selected before the dialog runs, and the answer
 * read after it closes.
 */
#include "desktop/DialogoPasta.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quenvara {

namespace {

// Where an item's folder is, and whether its subfolders were listed.
constexpr int kPapelCaminho = Qt::UserRole;
constexpr int kPapelAberto = Qt::UserRole + 1;

}  // namespace

DialogoPasta::DialogoPasta(QWidget* pai, const QString& instrucao, const QString& areaDeTrabalho)
    : QDialog(pai) {
    setWindowTitle(QStringLiteral("Procurar Pasta"));
    setWindowModality(Qt::ApplicationModal);
    resize(360, 420);

    instrucao_ = new QLabel(instrucao, this);
    instrucao_->setTextFormat(Qt::PlainText);
    instrucao_->setWordWrap(true);
    arvore_ = new QTreeWidget(this);
    arvore_->setHeaderHidden(true);
    arvore_->setSelectionMode(QAbstractItemView::SingleSelection);
    botoes_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes_->button(QDialogButtonBox::Ok)->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instrucao_);
    layout->addWidget(arvore_, 1);
    layout->addWidget(botoes_);

    // The root, as the desktop is the root of the system's own chooser: its folders, then the
    // user's folder and the drives.
    const QFileIconProvider icones;
    QTreeWidgetItem* raiz = NovoItem(nullptr, QDir(areaDeTrabalho).dirName(), areaDeTrabalho);
    raiz->setIcon(0, icones.icon(QFileIconProvider::Desktop));
    // The desktop's folders are read first, so that the user's folder and the drives come after
    // them; the flag this sets keeps a later expansion from listing them again.
    Abre(raiz);
    const QString pessoal = QDir::homePath();
    // When the home folder itself serves as the root, it is not repeated as its own branch.
    if (QDir::cleanPath(pessoal) != QDir::cleanPath(areaDeTrabalho)) {
        NovoItem(raiz, QDir(pessoal).dirName(), pessoal);
    }
    for (const QFileInfo& unidade : QDir::drives()) {
        QTreeWidgetItem* item = NovoItem(raiz, QDir::toNativeSeparators(unidade.absoluteFilePath()),
                                         unidade.absoluteFilePath());
        item->setIcon(0, icones.icon(QFileIconProvider::Drive));
    }
    // The root joins the tree before it is expanded, since an item outside a tree widget cannot be
    // expanded.
    arvore_->addTopLevelItem(raiz);
    raiz->setExpanded(true);
    arvore_->clearSelection();
    arvore_->setCurrentItem(nullptr);

    connect(arvore_, &QTreeWidget::itemExpanded, this, &DialogoPasta::Abre);
    connect(arvore_, &QTreeWidget::itemSelectionChanged, this, [this] {
        botoes_->button(QDialogButtonBox::Ok)->setEnabled(!arvore_->selectedItems().isEmpty());
    });
    connect(botoes_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QTreeWidgetItem* DialogoPasta::NovoItem(QTreeWidgetItem* pai, const QString& nome,
                                        const QString& caminho) {
    auto* item = new QTreeWidgetItem(pai);
    // A folder such as "/" has an empty directory name and is shown by its path instead.
    item->setText(0, nome.isEmpty() ? caminho : nome);
    item->setData(0, kPapelCaminho, caminho);
    item->setData(0, kPapelAberto, false);
    item->setToolTip(0, QDir::toNativeSeparators(caminho));
    // Shown as openable until it is opened: listing every folder at once would be slow.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void DialogoPasta::Abre(QTreeWidgetItem* item) {
    // A folder is read once in the dialog's life; folders created on disk afterwards do not appear
    // under an item already read.
    if (item == nullptr || item->data(0, kPapelAberto).toBool()) return;
    item->setData(0, kPapelAberto, true);
    const QDir pasta(item->data(0, kPapelCaminho).toString());
    const QFileIconProvider icones;
    for (const QFileInfo& sub :
         pasta.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        NovoItem(item, sub.fileName(), sub.absoluteFilePath())
            ->setIcon(0, icones.icon(QFileIconProvider::Folder));
    }
    // Now that the subfolders are known, an item without any loses the arrow it was given in
    // advance.
    item->setChildIndicatorPolicy(item->childCount() > 0
                                      ? QTreeWidgetItem::ShowIndicator
                                      : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QPushButton* DialogoPasta::BotaoOk() const {
    return botoes_->button(QDialogButtonBox::Ok);
}

QPushButton* DialogoPasta::BotaoCancelar() const {
    return botoes_->button(QDialogButtonBox::Cancel);
}

namespace {

// Whether `caminho` is `pasta` or inside it, letter case ignored where the file system ignores it.
bool EstaEm(const QString& caminho, QString pasta) {
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCaixa = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCaixa = Qt::CaseSensitive;
#endif
    pasta = QDir::cleanPath(pasta);
    if (caminho.compare(pasta, kCaixa) == 0) return true;
    // The closing slash keeps "/home/ana2" from counting as inside "/home/ana". A root such as "/"
    // already ends in one and must not get a second.
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    return caminho.startsWith(pasta, kCaixa);
}

}  // namespace

// Goes down from the root, one level per turn, reading each item's subfolders on the way. The root
// is not required to contain the target, because the home folder and the drives hang below it
// without being inside the desktop. If the descent stops early, as at a folder that was deleted or
// is hidden and so not listed, the closest ancestor found is selected.
void DialogoPasta::Seleciona(const QString& pasta) {
    const QString alvo = QDir::cleanPath(QDir(pasta).absolutePath());
    QTreeWidgetItem* item = arvore_->topLevelItem(0);
    QTreeWidgetItem* achado = nullptr;
    while (item != nullptr) {
        const QString caminho = QDir::cleanPath(item->data(0, kPapelCaminho).toString());
        if (EstaEm(alvo, caminho)) achado = item;
        // Two paths that each contain the other are the same folder, compared with the file
        // system's letter case rule.
        if (EstaEm(alvo, caminho) && EstaEm(caminho, alvo)) break;  // the folder itself
        // The branch that holds the folder most closely, among the item's subfolders.
        Abre(item);
        QTreeWidgetItem* proximo = nullptr;
        qsizetype maisLongo = -1;
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* filho = item->child(i);
            const QString doFilho = QDir::cleanPath(filho->data(0, kPapelCaminho).toString());
            // Several branches may hold the target: for "/home/ana/docs", the home branch
            // "/home/ana" (9 characters) wins over the drive "/" (1 character).
            if (EstaEm(alvo, doFilho) && doFilho.size() > maisLongo) {
                proximo = filho;
                maisLongo = doFilho.size();
            }
        }
        item = proximo;
    }
    if (achado == nullptr) return;
    // Every ancestor is expanded, or the selected item would stay hidden inside a closed branch.
    for (QTreeWidgetItem* acima = achado->parent(); acima != nullptr; acima = acima->parent())
        acima->setExpanded(true);
    // Making the item current also selects it, and the selection signal then enables OK.
    arvore_->setCurrentItem(achado);
    arvore_->scrollToItem(achado, QAbstractItemView::PositionAtCenter);
}

std::optional<QString> DialogoPasta::PastaEscolhida() const {
    // A folder may still be selected after Cancel, so the dialog's result is checked first.
    if (result() != QDialog::Accepted) return std::nullopt;
    const QList<QTreeWidgetItem*> escolhidos = arvore_->selectedItems();
    if (escolhidos.isEmpty()) return std::nullopt;
    return escolhidos.front()->data(0, kPapelCaminho).toString();
}

QString DialogoPasta::AreaDeTrabalho() {
    // Qt may name a desktop folder that does not exist, hence the test on disk as well.
    const QString area = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!area.isEmpty() && QDir(area).exists()) return area;
    return QDir::homePath();
}

}  // namespace quenvara
