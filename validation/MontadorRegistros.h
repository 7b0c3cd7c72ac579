// Turns the fields of an accepted line into a record: the cells shaped, every check run, the
// apostrophes replaced, and the record stored. What it keeps from one record to the next is
// reused, so a record costs no allocation of its own.
#pragma once

#include <string>

#include "app/DadosSistema.h"
#include "app/TabelaRegistros.h"
#include "validation/BuscaPaisRelacionado.h"
#include "validation/LotesLinhas.h"
#include "validation/Validacoes.h"

namespace quenvara {

class MontadorRegistros {
  public:
    // Without `guardaRegistros` the records are checked and counted but not stored.
    explicit MontadorRegistros(DadosSistema& dados, bool guardaRegistros = true);
    MontadorRegistros(const MontadorRegistros&) = delete;
    MontadorRegistros& operator=(const MontadorRegistros&) = delete;

    // Adds the record of a line with the 24 fields `campos`, as record number QtdRegistros + 1.
    void Adiciona(const CamposLinha& campos);

    // The generation date of the last record added, as stored before the apostrophes were
    // replaced; empty before the first.
    const std::string& UltimaDataGeracao() const { return ultimaDataGeracao_; }

  private:
    DadosSistema& dados_;
    bool guardaRegistros_;
    // The status cell the checks write, and copies of the cells whose apostrophes are replaced.
    CelulasRegistro celulas_;
    VistasRegistro vistas_{};
    ContextoValidacao contexto_;
    RelacoesPaises relacoes_;
    std::string ultimaDataGeracao_;
    std::string dataNota_;
    char numero_[24] = {};
};

}  // namespace quenvara
