// The record grid's model: reads the record table on demand, so the view holds nothing per cell.
// The view's rows are the table's rows 1 to N + 1 (the records and the trailing empty row); the
// header row is the model's header. Only columns 0 to 24 exist here: the status column is never
// shown, and is offered through the role PapelFaltoso instead.
#pragma once

#include <QAbstractTableModel>

#include "app/TabelaRegistros.h"

namespace quenvara {

// True for every cell of a record whose status is "Não".
inline constexpr int PapelFaltoso = Qt::UserRole + 1;

class ModeloRegistros : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit ModeloRegistros(const TabelaRegistros& tabela, QObject* pai = nullptr);

    // The table changed (cleared or loaded): the views read it again.
    void Reinicia();

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

  private:
    const TabelaRegistros& tabela_;
};

}  // namespace quenvara
