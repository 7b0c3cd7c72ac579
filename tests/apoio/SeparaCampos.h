// The rule that splits a record line into its fields (validation/DivisorCampos.h), written step
// by step as it is stated: the reference the tests, the fuzzing and a benchmark compare the
// loader's fast splitting against. The program itself never calls it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/LinhasIgnoradas.h"

namespace quenvara::teste {

// The fields of a line, whole.
std::vector<std::string> SeparaCampos(std::string_view linha);

// Of a line with at least `campos` fields, where it holds data they do not, as the rule says it:
// a field after the last one that is not blank (trimmed of codes 0 to 32), else a byte above 32
// other than ";" after its first code 0. Nenhum for a line with fewer fields.
DadosIgnorados DadosIgnoradosDaLinha(std::string_view linha, std::size_t campos = 24);

}  // namespace quenvara::teste
