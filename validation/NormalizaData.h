// Bringing a date written d/m/yy to the form dd/mm/yyyy.
#pragma once

#include <string>
#include <string_view>

namespace quenvara {

// Splits the text at its first two "/" into day, month and year; a two-character year gets
// "20" in front when its value is 68 or less and "19" otherwise, a one-character day or month
// gets a "0". When day, month and year are all numbers (EhNumero) the joined date is returned,
// otherwise the text unchanged. No range is tested: 5/3/8 gives 05/03/8.
std::string NormalizaData(std::string_view texto);

// True for dd/mm/yyyy written in digits: a text that NormalizaData gives back unchanged.
bool DataJaNormalizada(std::string_view texto);

}  // namespace quenvara
