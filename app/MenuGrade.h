// Handing a grid's rows on: Ctrl+C copies the selected rows as tab-separated text (the columns
// the grid shows), and a grid of errors gets a context menu with "Copiar", "Exportar erros
// (CSV)..." and "Salvar relatório (PDF)...".
#pragma once

#include <QString>
#include <functional>

class QTableView;

namespace quenvara {

// The selected rows of `grade`, a line each, their shown columns (width above 0) separated by
// tabs; tabs and line breaks inside a cell become spaces.
QString TextoDasLinhasSelecionadas(const QTableView* grade);

// Ctrl+C on `grade` puts TextoDasLinhasSelecionadas on the clipboard.
void PermiteCopiar(QTableView* grade);

// The context menu of a grid of errors; the two actions call the given routines.
void OfereceMenuErros(QTableView* grade, std::function<void()> exportaCsv,
                      std::function<void()> salvaPdf);

}  // namespace quenvara
