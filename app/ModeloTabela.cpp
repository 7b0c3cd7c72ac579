#include "app/ModeloTabela.h"

#include <algorithm>
#include <limits>

namespace quenvara {

ModeloTabela::ModeloTabela(int colunas, Fonte fonte, QObject* pai)
    : QAbstractTableModel(pai), colunas_(colunas), fonte_(std::move(fonte)) {}

void ModeloTabela::Reinicia() {
    beginResetModel();
    endResetModel();
}

int ModeloTabela::rowCount(const QModelIndex& pai) const {
    if (pai.isValid()) return 0;
    const std::int64_t linhas = fonte_.qtdLinhas() - 1;
    return static_cast<int>(std::min<std::int64_t>(linhas, std::numeric_limits<int>::max()));
}

int ModeloTabela::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : colunas_;
}

QVariant ModeloTabela::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const std::int64_t linha = static_cast<std::int64_t>(indice.row()) + 1;
    switch (papel) {
        case Qt::DisplayRole:
            return fonte_.celula(indice.column(), linha);
        case PapelFaltoso:
            return fonte_.faltoso && fonte_.faltoso(linha);
        default:
            return {};
    }
}

QVariant ModeloTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    if (secao < 0 || secao >= colunas_) return {};
    return fonte_.celula(secao, 0);
}

Qt::ItemFlags ModeloTabela::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace quenvara
