/*
 * Turns the selected rows of a grid into tab-separated text and offers it through the copy keys
 * and through a context menu. Both ways end in Copia, which asks TextoDasLinhasSelecionadas for
 * the text and hands it to the clipboard. The filter and the actions are children of the grid, so
 * they live as long as it does.
 */
#include "app/MenuGrade.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <utility>

namespace quenvara {

namespace {

// With no selected row the text is empty and the clipboard keeps what it had.
void Copia(const QTableView* grade) {
    const QString texto = TextoDasLinhasSelecionadas(grade);
    if (!texto.isEmpty()) QApplication::clipboard()->setText(texto);
}

// Copies the grid it watches when the copy keys are pressed on it.
class FiltroCopia : public QObject {
  public:
    explicit FiltroCopia(QTableView* grade) : QObject(grade), grade_(grade) {}

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == grade_ && evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
            Copia(grade_);
            // Returning true ends the event here, so the view's own handling of the copy keys does
            // not run afterwards and replace the clipboard text.
            return true;
        }
        return QObject::eventFilter(alvo, evento);
    }

  private:
    QTableView* grade_;
};

}  // namespace

QString TextoDasLinhasSelecionadas(const QTableView* grade) {
    const QAbstractItemModel* modelo = grade->model();
    if (modelo == nullptr || grade->selectionModel() == nullptr) return {};
    // selectedRows gives the rows selected in all their columns, in no promised order, hence the
    // sort below.
    QModelIndexList linhas = grade->selectionModel()->selectedRows();
    std::sort(linhas.begin(), linhas.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString texto;
    for (const QModelIndex& linha : linhas) {
        QStringList celulas;
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            if (grade->isColumnHidden(coluna) || grade->columnWidth(coluna) == 0) continue;
            QString celula = modelo->index(linha.row(), coluna).data().toString();
            // A tab or line break left in a cell would split it when pasted: "a\tb" would fill two
            // columns instead of one.
            celula.replace(QLatin1Char('\t'), QLatin1Char(' '));
            celula.replace(QLatin1Char('\r'), QLatin1Char(' '));
            celula.replace(QLatin1Char('\n'), QLatin1Char(' '));
            celulas << celula;
        }
        texto += celulas.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return texto;
}

void PermiteCopiar(QTableView* grade) {
    grade->installEventFilter(new FiltroCopia(grade));
}

void OfereceMenuErros(QTableView* grade, std::function<void()> exportaCsv,
                      std::function<void()> salvaPdf) {
    // With this policy the view builds its context menu from its own actions, so adding them below
    // is enough and no menu is created here.
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copiar = new QAction(QStringLiteral("Copiar"), grade);
    copiar->setObjectName(QStringLiteral("AcaoCopiar"));
    QObject::connect(copiar, &QAction::triggered, grade, [grade] { Copia(grade); });
    auto* csv = new QAction(QStringLiteral("Exportar erros (CSV)..."), grade);
    csv->setObjectName(QStringLiteral("AcaoExportarCsv"));
    QObject::connect(csv, &QAction::triggered, grade, std::move(exportaCsv));
    auto* pdf = new QAction(QStringLiteral("Salvar relatório (PDF)..."), grade);
    pdf->setObjectName(QStringLiteral("AcaoSalvarPdf"));
    QObject::connect(pdf, &QAction::triggered, grade, std::move(salvaPdf));
    grade->addActions({copiar, csv, pdf});
}

}  // namespace quenvara
