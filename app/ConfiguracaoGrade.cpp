/*
 * Sets the common behaviour of a grid and lets a caller note the user's place before its rows are
 * read again, then return there.
 */
#include "app/ConfiguracaoGrade.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace quenvara {

void ConfiguraGrade(QTableView* grade, QAbstractItemView::SelectionMode selecao) {
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(selecao);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setWordWrap(false);
    grade->setTabKeyNavigation(false);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height is measured once from the current font, so the grid's font must be set before
    // this call.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    QHeaderView* cabecalho = grade->horizontalHeader();
    cabecalho->setSectionsClickable(false);
    cabecalho->setHighlightSections(false);
}

// The grid must already have a model. Without a current row, the row noted is -1, which Volta
// ignores.
LugarGrade LugarDe(QTableView* grade) {
    return {grade, grade->selectionModel()->currentIndex().row(),
            grade->verticalScrollBar()->value()};
}

void Volta(const LugarGrade& lugar) {
    if (lugar.linha < 0 || lugar.linha >= lugar.grade->model()->rowCount()) return;
    lugar.grade->selectionModel()->setCurrentIndex(
        lugar.grade->model()->index(lugar.linha, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Comes after the selection, since making a row current may scroll the view.
    lugar.grade->verticalScrollBar()->setValue(lugar.rolagem);
}

}  // namespace quenvara
