// Turns the fields of an accepted line into a record: the cells shaped, every check run, the
// apostrophes replaced, and the record stored. What it keeps from one record to the next is
// reused, so a record costs no allocation of its own.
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
    // Records are checked against `listas`, their faults written to `erros`, and the records
    // stored in `registros`; without a record table (nullptr) they are checked and counted only.
    MontadorRegistros(const ListasReferencia& listas, TabelaErros& erros,
                      TabelaRegistros* registros);
    MontadorRegistros(const MontadorRegistros&) = delete;
    MontadorRegistros& operator=(const MontadorRegistros&) = delete;

    // Adds the record of a line with the 24 fields `campos`, as record number QtdRegistros() + 1.
    void Adiciona(const CamposLinha& campos);

    // Records added so far.
    std::int64_t QtdRegistros() const { return qtdRegistros_; }

    // The generation date of the last record added, as stored before the apostrophes were
    // replaced; empty before the first.
    const std::string& UltimaDataGeracao() const { return ultimaDataGeracao_; }

  private:
    const ListasReferencia& listas_;
    TabelaRegistros* registros_;
    std::int64_t qtdRegistros_ = 0;
    // Copies of the cells whose apostrophes are replaced.
    CelulasRegistro copias_;
    VistasRegistro vistas_{};
    ContextoValidacao contexto_;
    RelacoesPaises relacoes_;
    std::string ultimaDataGeracao_;
    std::string dataNota_;
    char numero_[24] = {};
};

}  // namespace quenvara
