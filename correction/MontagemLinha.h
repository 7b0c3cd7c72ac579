// The record that one line of a record file makes, made as the loading makes it: the line split
// into its fields (validation/DivisorCampos.h), the record built and checked
// (validation/MontadorRegistros.h). For records loaded again one by one: a corrected line, and
// the line a correction was made to.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
#include "base/TabelaRegistros.h"
#include "validation/DivisorCampos.h"
#include "validation/LotesLinhas.h"
#include "validation/MontadorRegistros.h"

namespace quenvara {

class MontagemLinha {
  public:
    explicit MontagemLinha(const ListasReferencia& listas);
    MontagemLinha(const MontagemLinha&) = delete;
    MontagemLinha& operator=(const MontagemLinha&) = delete;

    // Splits `linha` (cp1252, as the loading reads it: FormaArquivo.h's LinhaEmCp1252); false
    // when it has fewer than 24 fields, which makes no record.
    bool Divide(std::string_view linha);
    // Field `coluna` (1 to 24) of the line split last, as the loading keeps it: trimmed and cut
    // to its width.
    std::string_view Campo(int coluna) const {
        return campos_.campo[static_cast<std::size_t>(coluna - kPrimeiroCampo)];
    }

    // Builds record `numero` from the line split last and checks it against the lists: its
    // error rows are appended to `erros`, and the cells returned are the record table's (the
    // status set, apostrophes as double quotes), valid until the next Divide or Monta.
    const VistasRegistro& Monta(std::int64_t numero, TabelaErros& erros);

  private:
    const ListasReferencia& listas_;
    DivisorCampos divisor_;
    CamposLinha campos_;
    TabelaRegistros semTabela_;  // never written: the builder wants one to make whole cells
    MontadorRegistros montador_;
};

}  // namespace quenvara
