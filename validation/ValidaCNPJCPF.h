// The buyer's Brazilian tax number: a CNPJ (14 digits) or a CPF (11 digits), each with two
// modulo-11 check digits.
#pragma once

#include <string_view>

#include "validation/ContextoValidacao.h"

namespace quenvara {

// True when the digits of `valor` (every other character skipped) are 11 or 14 and their last
// two are the check digits of the CPF or CNPJ rules. Numbers of one repeated digit are not
// refused for that reason.
bool CNPJCPFCorreto(std::string_view valor);

// A blank value gets code 27; a value that is not a correct CNPJ/CPF gets code 28 (so a blank
// value gets both, in that order).
void ValidaCNPJCPF(ContextoValidacao& contexto, std::string_view valor);

}  // namespace quenvara
