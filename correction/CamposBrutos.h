// Where the fields of a record file's line stand in the line's own bytes, so that a field's
// value can be replaced and every other byte of the line kept.
//
// The fields are found by the loading's rule (validation/DivisorCampos.h), unit by unit in the
// file's encoding (FormaArquivo): blanks before a field are skipped; a field runs to the end of
// the line or, while no quote is open, to a ";"; an apostrophe or a double quote closes the
// quote it opened and otherwise (re)opens one; a code 0 ends the line; an empty field is no
// field. A carriage return is no part of a line (the loading drops it), so it is passed over.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Campos.h"
#include "correction/FormaArquivo.h"

namespace quenvara {

// A field of the line, in bytes from the line's start.
struct CampoBruto {
    // The field: from its first unit after the blanks skipped to the ";" or the line's end.
    std::size_t inicio = 0;
    std::size_t fim = 0;
    // Its value: the field without the codes 0 to 32 at its ends (empty, at the field's start,
    // when nothing else is left).
    std::size_t inicioValor = 0;
    std::size_t fimValor = 0;
};

// The line's first 24 fields (fewer when it has fewer).
struct CamposBrutosLinha {
    std::array<CampoBruto, kCamposLinha> campo{};
    std::size_t qtd = 0;
    std::span<const CampoBruto> Todos() const { return {campo.data(), qtd}; }
};
// `bytes` is the line without its line feed; the fields after field `ate` (a column, 1 to 24)
// are not looked for.
CamposBrutosLinha CamposBrutos(std::string_view bytes, const FormaArquivo& forma,
                               int ate = kUltimoCampo);

// A field's new value: `coluna` is its record column (1 to 24), `bytes` the value as the file
// holds it (TextoNoArquivo).
struct ValorNovo {
    int coluna = 0;
    std::string_view bytes;
};

// The line with the values of the fields `novos` (columns in ascending order, each once, all
// among `campos`) replaced: each takes the place of the field's value, or of the whole field
// when its value is blank. Every other byte stays where it was.
// Written into `saida` (its old text replaced), which keeps its room from call to call.
void SubstituiValores(std::string_view linha, std::span<const CampoBruto> campos,
                      std::span<const ValorNovo> novos, std::string& saida);

}  // namespace quenvara
