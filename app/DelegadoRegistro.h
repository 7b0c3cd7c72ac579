// Paints the record grid's cells: after the normal drawing, every cell of a faulty record is
// painted again on the background (200, 150, 150) with its text in black, 2 pixels in from the
// cell's top-left corner, whether the row is selected or not.
#pragma once

#include <QStyledItemDelegate>

namespace quenvara {

class DelegadoRegistro : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override;
};

}  // namespace quenvara
