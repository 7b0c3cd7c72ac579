/*
 * Draws record cells in layers: the standard drawing first, then the faulty background with its
 * text, then the corner mark. Which layers apply is asked of the model through PapelFaltoso and
 * PapelCorrigido. The bold font is set in initStyleOption, so the standard drawing and the
 * repainted text share it.
 */
#include "app/DelegadoRegistro.h"

#include <QPainter>

#include "app/ModeloTabela.h"
#include "desktop/Cores.h"

namespace quenvara {

namespace {

// Saves the painter's state and gives it back however the drawing ends.
class EstadoPintor {
  public:
    explicit EstadoPintor(QPainter* pintor) : pintor_(pintor) { pintor_->save(); }
    ~EstadoPintor() { pintor_->restore(); }
    // A copy would restore the painter a second time for a single save.
    EstadoPintor(const EstadoPintor&) = delete;
    EstadoPintor& operator=(const EstadoPintor&) = delete;

  private:
    QPainter* pintor_;
};

}  // namespace

void DelegadoRegistro::initStyleOption(QStyleOptionViewItem* opcao,
                                       const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (indice.data(PapelCorrigido).toBool()) {
        opcao->font.setBold(true);
        // The metrics do not follow the font by themselves; left as they were, the text would be
        // cut by the width of the normal weight.
        opcao->fontMetrics = QFontMetrics(opcao->font);
    }
}

void DelegadoRegistro::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                             const QModelIndex& indice) const {
    QStyledItemDelegate::paint(pintor, opcao, indice);
    const bool faltoso = indice.data(PapelFaltoso).toBool();
    const bool corrigido = indice.data(PapelCorrigido).toBool();
    if (!faltoso && !corrigido) return;

    const EstadoPintor estado(pintor);
    const QRect celula = opcao.rect;
    pintor->setClipRect(celula);
    if (faltoso) {
        // The option passed to paint lacks the bold font and its metrics, so a copy is filled in
        // for drawing and measuring the text.
        QStyleOptionViewItem propria = opcao;
        initStyleOption(&propria, indice);
        pintor->fillRect(celula, kCorFundoFaltoso);
        pintor->setPen(Qt::black);
        pintor->setFont(propria.font);
        pintor->drawText(celula.adjusted(2, 2, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         TextoMostrado(indice.data(Qt::DisplayRole).toString(), propria));
    }
    // Drawn after the faulty background, which would otherwise cover the mark in a cell that is
    // both faulty and corrected.
    if (corrigido) {
        // A small triangle in the corner, as spreadsheets mark a cell with a note.
        constexpr int kLadoMarca = 6;
        const QPoint canto = celula.topLeft();
        // In a cell at (0, 0) the corners are (0, 0), (6, 0) and (0, 6).
        const QPoint pontos[] = {canto, canto + QPoint(kLadoMarca, 0),
                                 canto + QPoint(0, kLadoMarca)};
        pintor->setPen(Qt::NoPen);
        pintor->setBrush(kCorCorrigido);
        pintor->drawPolygon(pontos, 3);
    }
}

QString DelegadoRegistro::TextoMostrado(const QString& texto, const QStyleOptionViewItem& opcao) {
    // The room the normal drawing leaves the text: the cell less its margins on both sides.
    constexpr int kMargens = 2 + 3;
    // A cell 100 pixels wide leaves 95 for the text, the ellipsis included.
    return opcao.fontMetrics.elidedText(texto, Qt::ElideRight, opcao.rect.width() - kMargens);
}

}  // namespace quenvara
