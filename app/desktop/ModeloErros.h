// The error grid's model: reads the error table on demand. The view's rows are the table's rows
// 1 to E + 1 (the error rows and the trailing empty row); the header row is the model's header.
#pragma once

#include <QAbstractTableModel>

#include "app/TabelaErros.h"

namespace quenvara {

class ModeloErros : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit ModeloErros(const TabelaErros& tabela, QObject* pai = nullptr);

    // The table changed (cleared or loaded): the views read it again.
    void Reinicia();

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

  private:
    const TabelaErros& tabela_;
};

}  // namespace quenvara
