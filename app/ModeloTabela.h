// A grid's model over a table of the core, read on demand: the view holds nothing per cell, so
// a million rows cost nothing until they are seen. The view's rows are the table's rows 1 to
// N + 1 (the rows and the trailing empty row); the table's row 0 is the model's header.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <functional>

namespace quenvara {

// True for every cell of a row that is a faulty record.
inline constexpr int PapelFaltoso = Qt::UserRole + 1;

class ModeloTabela : public QAbstractTableModel {
    Q_OBJECT

  public:
    struct Fonte {
        // The table's rows, its header row and trailing empty row included.
        std::function<std::int64_t()> qtdLinhas;
        // The text of a cell by the table's column and row (row 0: the header).
        std::function<QString(int coluna, std::int64_t linha)> celula;
        // Whether a row is a faulty record (PapelFaltoso); never, when absent.
        std::function<bool(std::int64_t linha)> faltoso;
    };

    // The first `colunas` columns of the table are shown.
    ModeloTabela(int colunas, Fonte fonte, QObject* pai = nullptr);

    // The table changed (cleared or loaded): the views read it again.
    void Reinicia();

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

  private:
    int colunas_;
    Fonte fonte_;
};

}  // namespace quenvara
