// The summary page's model: one row per group of the session's summary of the errors, with the
// columns Erro (the message), Valor, Registros (how many, and the first record numbers) and
// Sugestões. It holds the summary it shows, so that the view never reads one the session has
// dropped; the page gives it the session's current one when it is shown, and at every change of
// the tables while it is.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <optional>

#include "summary/ResumoErros.h"

namespace quenvara {

class ModeloResumo : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Coluna { kColunaErro, kColunaValor, kColunaRegistros, kColunaSugestoes, kColunas };

    explicit ModeloResumo(QObject* pai = nullptr);

    // Shows `resumo` (none: no group).
    void Define(std::shared_ptr<const ResumoErros> resumo);
    const ResumoErros* Resumo() const { return resumo_.get(); }
    // The group of a row, or nothing outside the rows.
    std::optional<GrupoResumo> Grupo(int linha) const;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // A cell's text as the grid shows it.
    static QString TextoRegistros(const GrupoResumo& grupo);
    static QString TextoSugestoes(const GrupoResumo& grupo);

  private:
    std::shared_ptr<const ResumoErros> resumo_;
};

}  // namespace quenvara
