/*
 * Presents a shared summary of errors as a flat, read-only table. Define swaps the summary inside
 * a model reset; data then fetches the row's group through Grupo and turns the field of the asked
 * column into text. TextoRegistros and TextoSugestoes build the two composite cells, and Grupo's
 * range check is what guards against rows outside the summary.
 */
#include "app/ModeloResumo.h"

#include <QStringList>
#include <algorithm>
#include <limits>

#include "desktop/TextoQt.h"

namespace quenvara {

namespace {

// Record numbers a cell shows, and its hint.
constexpr std::size_t kRegistrosNaCelula = 5;
constexpr std::size_t kRegistrosNaDica = 100;

// Joins at most `maximo` record numbers and adds an ellipsis when some are left out: with a
// maximum of 5, seven records 1 to 7 give "1, 2, 3, 4, 5, …", while exactly five give no ellipsis.
QString ListaRegistros(const GrupoResumo& grupo, std::size_t maximo) {
    QStringList numeros;
    const std::size_t mostrados = std::min(grupo.registros.size(), maximo);
    for (std::size_t i = 0; i < mostrados; ++i)
        numeros << QString::number(grupo.registros[i]);
    if (grupo.registros.size() > mostrados) numeros << QStringLiteral("…");
    return numeros.join(QStringLiteral(", "));
}

}  // namespace

ModeloResumo::ModeloResumo(QObject* pai) : QAbstractTableModel(pai) {}

// The swap must stay between the two reset calls, so that views drop their indexes and selection
// along with the old rows. The model's share of the old summary is released here.
void ModeloResumo::Define(std::shared_ptr<const ResumoErros> resumo) {
    beginResetModel();
    resumo_ = std::move(resumo);
    endResetModel();
}

std::optional<GrupoResumo> ModeloResumo::Grupo(int linha) const {
    // The negative test comes before the cast: -1, the row of an invalid index, would otherwise
    // become a huge unsigned number.
    if (!resumo_ || linha < 0 || static_cast<std::size_t>(linha) >= resumo_->QtdGrupos()) {
        return std::nullopt;
    }
    return resumo_->Grupo(static_cast<std::size_t>(linha));
}

int ModeloResumo::rowCount(const QModelIndex& pai) const {
    // A valid parent is a cell, and cells of a table have no children.
    if (pai.isValid() || !resumo_) return 0;
    return static_cast<int>(
        std::min<std::size_t>(resumo_->QtdGrupos(), std::numeric_limits<int>::max()));
}

int ModeloResumo::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : kColunas;
}

QString ModeloResumo::TextoRegistros(const GrupoResumo& grupo) {
    return QStringLiteral("%1 (%2)")
        .arg(grupo.Quantidade())
        .arg(ListaRegistros(grupo, kRegistrosNaCelula));
}

QString ModeloResumo::TextoSugestoes(const GrupoResumo& grupo) {
    QStringList textos;
    for (const Sugestao& sugestao : grupo.sugestoes) {
        QString texto = QDeCp(sugestao.texto);
        // The list has the value already, but for letter case or accents.
        if (sugestao.distancia == 0) texto += QStringLiteral(" (já está na lista)");
        textos << texto;
    }
    return textos.join(QStringLiteral(", "));
}

QVariant ModeloResumo::data(const QModelIndex& indice, int papel) const {
    // The hint repeats the cell's text, which helps when the column is too narrow, except for the
    // records, where it lists up to kRegistrosNaDica numbers.
    if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole) return {};
    const std::optional<GrupoResumo> grupo = Grupo(indice.row());
    if (!grupo) return {};
    switch (indice.column()) {
        case kColunaErro:
            return QDeCp(grupo->Mensagem());
        case kColunaValor:
            // A group may come without a value; its cell is then an empty text.
            return grupo->valor ? QDeCp(*grupo->valor) : QString();
        case kColunaRegistros:
            if (papel == Qt::ToolTipRole) {
                return QStringLiteral("Registros: %1")
                    .arg(ListaRegistros(*grupo, kRegistrosNaDica));
            }
            return TextoRegistros(*grupo);
        case kColunaSugestoes:
            return TextoSugestoes(*grupo);
        default:
            return {};
    }
}

QVariant ModeloResumo::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
    switch (secao) {
        case kColunaErro:
            return QStringLiteral("Erro");
        case kColunaValor:
            return QStringLiteral("Valor");
        case kColunaRegistros:
            return QStringLiteral("Registros");
        case kColunaSugestoes:
            return QStringLiteral("Sugestões");
        default:
            return {};
    }
}

Qt::ItemFlags ModeloResumo::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace quenvara
