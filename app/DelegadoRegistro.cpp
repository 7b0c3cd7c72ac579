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
    EstadoPintor(const EstadoPintor&) = delete;
    EstadoPintor& operator=(const EstadoPintor&) = delete;

  private:
    QPainter* pintor_;
};

}  // namespace

void DelegadoRegistro::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                             const QModelIndex& indice) const {
    QStyledItemDelegate::paint(pintor, opcao, indice);
    if (!indice.data(PapelFaltoso).toBool()) return;

    const EstadoPintor estado(pintor);
    const QRect celula = opcao.rect;
    pintor->setClipRect(celula);
    pintor->fillRect(celula, kCorFundoFaltoso);
    pintor->setPen(Qt::black);
    pintor->setFont(opcao.font);
    pintor->drawText(celula.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     TextoMostrado(indice.data(Qt::DisplayRole).toString(), opcao));
}

QString DelegadoRegistro::TextoMostrado(const QString& texto, const QStyleOptionViewItem& opcao) {
    // The room the normal drawing leaves the text: the cell less its margins on both sides.
    constexpr int kMargens = 2 + 3;
    return opcao.fontMetrics.elidedText(texto, Qt::ElideRight, opcao.rect.width() - kMargens);
}

}  // namespace quenvara
