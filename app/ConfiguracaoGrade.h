// How the main window's grids behave: whole rows selected, read only, one line per row, no row
// numbers, column headers that are labels rather than buttons.
#pragma once

#include <QAbstractItemView>

class QTableView;

namespace quenvara {

void ConfiguraGrade(QTableView* grade, QAbstractItemView::SelectionMode selecao);

}  // namespace quenvara
