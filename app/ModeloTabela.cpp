/*
 * Adapts a table reached through the functions of Fonte to a Qt model, without keeping any cell.
 * Each request from a view becomes a call to the source, with the model's row 0 standing for the
 * table's row 1. Since nothing is cached, a change in the table needs just a signal: Reinicia when
 * rows may have come or gone, Atualiza when they stayed.
 */
#include "app/ModeloTabela.h"

#include <algorithm>
#include <limits>

namespace quenvara {

ModeloTabela::ModeloTabela(QStringList cabecalhos, Fonte fonte, QObject* pai)
    : QAbstractTableModel(pai), cabecalhos_(std::move(cabecalhos)), fonte_(std::move(fonte)) {}

// Nothing happens between the two calls because the source has the new data by then; the reset
// makes the views ask again, losing selection and current cell.
void ModeloTabela::Reinicia() {
    beginResetModel();
    endResetModel();
}

void ModeloTabela::Atualiza() {
    if (rowCount() == 0 || columnCount() == 0) return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ModeloTabela::rowCount(const QModelIndex& pai) const {
    if (pai.isValid()) return 0;
    // The table's rows and the empty last row.
    const std::int64_t linhas = fonte_.qtdLinhas() + 1;
    // The limit is applied in 64 bits, before narrowing, so a huge table cannot turn into a
    // negative count.
    return static_cast<int>(std::min<std::int64_t>(linhas, std::numeric_limits<int>::max()));
}

int ModeloTabela::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(cabecalhos_.size());
}

QVariant ModeloTabela::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid()) return {};
    const std::int64_t linha = static_cast<std::int64_t>(indice.row()) + 1;
    // With 3 rows in the table, model rows 0 to 2 read rows 1 to 3, and model row 3 gives 4, past
    // the end. The source is not asked about that row.
    const bool vazia = linha > fonte_.qtdLinhas();  // the empty last row
    switch (papel) {
        case Qt::DisplayRole:
            return vazia ? QString() : fonte_.celula(indice.column(), linha);
        case PapelFaltoso:
            // `faltoso` and `original` may be unset, and calling an empty std::function throws, so
            // each is tested first. `qtdLinhas` and `celula` are called untested and must be set.
            return !vazia && fonte_.faltoso && fonte_.faltoso(linha);
        case PapelCorrigido:
            return !vazia && fonte_.original && fonte_.original(indice.column(), linha).has_value();
        case Qt::ToolTipRole: {
            if (vazia || !fonte_.original) return {};
            const std::optional<QString> original = fonte_.original(indice.column(), linha);
            if (!original) return {};
            return QStringLiteral(
                       "Corrigido, ainda não gravado no arquivo de vendas (lá está "
                       "\"%1\").")
                .arg(*original);
        }
        default:
            return {};
    }
}

QVariant ModeloTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    if (secao < 0 || secao >= cabecalhos_.size()) return {};
    return cabecalhos_[secao];
}

Qt::ItemFlags ModeloTabela::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace quenvara
