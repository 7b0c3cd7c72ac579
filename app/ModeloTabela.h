// A grid's model over a table of the core, read on demand: the view holds nothing per cell, so
// a million rows cost nothing until they are seen. The grid has the shape of the form's grids:
// a header row with the columns' names, the table's rows 1 to N, and one empty row after them
// (the row a double-click on opens nothing).
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace quenvara {

// True for every cell of a row that is a faulty record.
inline constexpr int PapelFaltoso = Qt::UserRole + 1;
// True for a cell whose value was corrected and not yet written into the record file.
inline constexpr int PapelCorrigido = Qt::UserRole + 2;

class ModeloTabela : public QAbstractTableModel {
    Q_OBJECT

  public:
    struct Fonte {
        // The table's rows: N.
        std::function<std::int64_t()> qtdLinhas;
        // The text of a cell by the table's column and row (1 to N).
        std::function<QString(int coluna, std::int64_t linha)> celula;
        // Whether a row is a faulty record (PapelFaltoso); never, when absent.
        std::function<bool(std::int64_t linha)> faltoso;
        // For a corrected cell (PapelCorrigido), the value the file holds, which its hint
        // names; nothing for the others, and when absent.
        std::function<std::optional<QString>(int coluna, std::int64_t linha)> original;
    };

    // The grid shows the columns named in `cabecalhos`, the table's first ones.
    ModeloTabela(QStringList cabecalhos, Fonte fonte, QObject* pai = nullptr);

    // The table changed (cleared or loaded): the views read it again.
    void Reinicia();
    // Some cells changed, no row came or went: the views paint them again, each staying where
    // it is (its selection, its scrolling).
    void Atualiza();

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

  private:
    QStringList cabecalhos_;
    Fonte fonte_;
};

}  // namespace quenvara
