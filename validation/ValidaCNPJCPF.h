// The buyer's Brazilian tax number: a CPF (11 digits), a CNPJ (14 digits), or an alphanumeric
// CNPJ (12 digits and capital letters, at least one a letter, then two digits); each with two
// modulo-11 check digits.
#pragma once

#include <string_view>

#include "validation/ContextoValidacao.h"

namespace quenvara {

// True when `valor` is a correct CPF or CNPJ, every character that does not belong to the
// number (separators, blanks, other bytes) skipped wherever it stands:
// - numeric: its digits are 11 or 14, not all the same digit, and their last two are the check
//   digits of the CPF or CNPJ rules (a letter is skipped like a separator);
// - alphanumeric CNPJ: its digits and capital letters A to Z are 14, at least one a letter, the
//   last two digits, and those two are the CNPJ check digits of the first 12, each character
//   worth its code minus 48 ("0" is 0, "A" is 17). Lower-case letters are not letters of a CNPJ.
bool CNPJCPFCorreto(std::string_view valor);

// A blank value gets code 27; a value that is not a correct CNPJ/CPF gets code 28 (so a blank
// value gets both, in that order).
void ValidaCNPJCPF(ContextoValidacao& contexto, std::string_view valor);

}  // namespace quenvara
