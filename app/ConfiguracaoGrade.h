// How the main window's grids behave: whole rows selected, read only, one line per row, no row
// numbers, column headers that are labels rather than buttons.
#pragma once

#include <QAbstractItemView>

class QTableView;

namespace quenvara {

void ConfiguraGrade(QTableView* grade, QAbstractItemView::SelectionMode selecao);

// Where the user stands in a grid: the current row and how far it is scrolled.
struct LugarGrade {
    QTableView* grade = nullptr;
    int linha = -1;
    int rolagem = 0;
};
LugarGrade LugarDe(QTableView* grade);
// Back there, when the grid still has that row.
void Volta(const LugarGrade& lugar);

}  // namespace quenvara
