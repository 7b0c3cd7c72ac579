/*
 * Presents the record table to Qt's views, reading each cell from tabela_ on request, so the table
 * must outlive the model. The model holds no copy, but views keep their own idea of the row count,
 * which Reinicia makes them drop after a change.
 */
#include "app/desktop/ModeloRegistros.h"

#include <algorithm>
#include <limits>

#include "app/Campos.h"
#include "app/desktop/TextoQt.h"

namespace quenvara {

namespace {

// Columns the grid shows: 0 to 24.
constexpr int kColunasMostradas = kColunaStatus;

}  // namespace

ModeloRegistros::ModeloRegistros(const TabelaRegistros& tabela, QObject* pai)
    : QAbstractTableModel(pai), tabela_(tabela) {}

void ModeloRegistros::Reinicia() {
    beginResetModel();
    endResetModel();
}

int ModeloRegistros::rowCount(const QModelIndex& pai) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    if (pai.isValid()) return 0;
    const std::int64_t linhas = tabela_.QtdLinhas() - 1;
    return static_cast<int>(std::min<std::int64_t>(linhas, std::numeric_limits<int>::max()));
}

int ModeloRegistros::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : kColunasMostradas;
}

QVariant ModeloRegistros::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    // The view's row 0 is table row 1, since table row 0 holds the headings.
    const std::int64_t linha = static_cast<std::int64_t>(indice.row()) + 1;
    switch (papel) {
        case Qt::DisplayRole:
            return QDeCp(tabela_.Celula(indice.column(), linha));
        case PapelFaltoso:
            // Depends on the row alone, so a delegate can ask it of whichever cell it paints.
            return tabela_.Faltoso(linha);
        default:
            return {};
    }
}

QVariant ModeloRegistros::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    // Keeps the status column's heading out too, in step with columnCount.
    if (secao < 0 || secao >= kColunasMostradas) return {};
    return QDeCp(tabela_.Celula(secao, 0));
}

Qt::ItemFlags ModeloRegistros::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace quenvara
