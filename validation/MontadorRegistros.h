// Turns the fields of an accepted line into a record: the cells shaped, every check run, the
// apostrophes replaced, and the record written. What it keeps from one record to the next is
// reused, so a record costs no allocation of its own. Each thread that checks records has a
// builder of its own.
#pragma once

#include <cstdint>
#include <string>

#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
#include "base/TabelaRegistros.h"
#include "validation/BuscaPaisRelacionado.h"
#include "validation/LotesLinhas.h"
#include "validation/Validacoes.h"

namespace quenvara {

class MontadorRegistros {
  public:
    // Records are checked against `listas` and, with a record table, written into it (not as
    // rows: LoteLinhas::gravados says where); without one (nullptr) they are only checked.
    // Before its first batch, the builder prepares the lookups of the checks from the last list
    // back when `preparaDoUltimo` says so (see PreparaVerificacoes).
    MontadorRegistros(const ListasReferencia& listas, TabelaRegistros* registros,
                      bool preparaDoUltimo = false);
    MontadorRegistros(const MontadorRegistros&) = delete;
    MontadorRegistros& operator=(const MontadorRegistros&) = delete;

    // The record of every line of the batch that has all 24 fields, numbered from
    // lote.primeiroRegistro on: their error rows into lote.erros, and the records written into
    // lote.gravados when there is a record table.
    void ConfereLote(LoteLinhas& lote);

    // Builds record `numero` from the 24 fields `campos` and checks it, its faults written
    // through `contexto`. Celulas() then holds its cells (the status and the apostrophe
    // replacement only with a record table), until the next record.
    void Monta(ContextoValidacao& contexto, const CamposLinha& campos, std::int64_t numero);
    const VistasRegistro& Celulas() const { return vistas_; }

  private:
    const ListasReferencia& listas_;
    TabelaRegistros* registros_;
    bool preparaDoUltimo_;
    bool preparado_ = false;
    TabelaRegistros::Gravador gravador_;
    // Copies of the cells whose apostrophes are replaced.
    CelulasRegistro copias_;
    VistasRegistro vistas_{};
    RelacoesPaises relacoes_;
    std::string rascunho_;  // the checks' scratch text, kept from batch to batch
    std::string dataNota_;
    char numero_[24] = {};
};

}  // namespace quenvara
