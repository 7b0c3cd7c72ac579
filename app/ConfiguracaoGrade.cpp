#include "app/ConfiguracaoGrade.h"

#include <QHeaderView>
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
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    QHeaderView* cabecalho = grade->horizontalHeader();
    cabecalho->setSectionsClickable(false);
    cabecalho->setHighlightSections(false);
}

}  // namespace quenvara
