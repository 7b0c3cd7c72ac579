// The rule that splits a record line into its fields (validation/DivisorCampos.h), written step
// by step as it is stated: the reference the tests, the fuzzing and a benchmark compare the
// loader's fast splitting against. The program itself never calls it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvara::teste {

// The fields of a line, whole.
std::vector<std::string> SeparaCampos(std::string_view linha);

}  // namespace quenvara::teste
