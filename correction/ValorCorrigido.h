// What may become the new value of a record's field: a value the record file can hold in that
// field and give back as it was written. Said in one place for the windows and the command line.
#pragma once

#include <string>
#include <string_view>

namespace quenvara {

// The value as it is written into the file: without the codes 0 to 32 at its ends (the loading
// drops them anyway).
std::string_view ValorParaGravar(std::string_view texto);

// Why `texto` (cp1252) cannot be the new value of field `coluna` (1 to 24), in the user's
// words; empty when it can. Refused: a blank value (the file has no way to keep an empty field:
// the fields after it would move one place back), a control character, a ";" (it separates the
// fields) and a quote mark (an apostrophe or a double quote changes where the line's fields
// end).
std::string RecusaValorCorrigido(int coluna, std::string_view texto);

// What the user is told of a value longer than the field keeps: that the record and the import
// file keep only its first characters, which it names. Empty when the value fits.
std::string AvisoLarguraCorrigido(int coluna, std::string_view texto);

}  // namespace quenvara
