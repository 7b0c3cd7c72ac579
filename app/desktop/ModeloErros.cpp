/*
 * Presents the error table to Qt's views without copying it: cells are read from tabela_ when
 * asked for, so the table must outlive the model, and Reinicia must follow its changes.
 */
#include "app/desktop/ModeloErros.h"

#include <algorithm>
#include <limits>

#include "app/Campos.h"
#include "app/desktop/TextoQt.h"

namespace quenvara {

ModeloErros::ModeloErros(const TabelaErros& tabela, QObject* pai)
    : QAbstractTableModel(pai), tabela_(tabela) {}

void ModeloErros::Reinicia() {
    beginResetModel();
    endResetModel();
}

int ModeloErros::rowCount(const QModelIndex& pai) const {
    if (pai.isValid()) return 0;
    // Leaves out the header row: a table of 5 rows gives 4 here. The limit below keeps a larger
    // count within Qt's int.
    const std::int64_t linhas = tabela_.QtdLinhas() - 1;
    return static_cast<int>(std::min<std::int64_t>(linhas, std::numeric_limits<int>::max()));
}

int ModeloErros::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : kColunasErro;
}

QVariant ModeloErros::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || papel != Qt::DisplayRole) return {};
    // One further down than the view's row, as table row 0 holds the headings that headerData
    // gives.
    return QDeCp(tabela_.Celula(indice.column(), static_cast<std::int64_t>(indice.row()) + 1));
}

QVariant ModeloErros::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    if (secao < 0 || secao >= kColunasErro) return {};
    return QDeCp(tabela_.Celula(secao, 0));
}

Qt::ItemFlags ModeloErros::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace quenvara
