// Paints the record grid's cells: after the normal drawing, every cell of a faulty record is
// painted again on the background (200, 150, 150) with its text in black, 2 pixels in from the
// cell's top-left corner, whether the row is selected or not. A text too long for its cell ends
// in "…" there as in the other rows. A corrected value not yet written into the file is shown
// in bold with a mark in the cell's top-left corner.
#pragma once

#include <QStyledItemDelegate>

namespace quenvara {

class DelegadoRegistro : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override;

    // The text a faulty record's cell shows: `texto` cut to the cell with "…" when too long.
    static QString TextoMostrado(const QString& texto, const QStyleOptionViewItem& opcao);

  protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

}  // namespace quenvara
