// Splitting a record line into its fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvara {

// The fields of a line, separated by ";":
// - spaces, carriage returns and line feeds before a field are skipped (nothing else is);
// - a field runs to the end of the line or, while no quote is open, to a ";", a carriage
//   return or a line feed; a character of code 0 counts as the end of the line;
// - an apostrophe or a double quote closes the quote it opened and otherwise (re)opens one;
//   the marks stay in the field, and the quote state carries over the whole line;
// - empty fields are not kept, so two ";" in a row or a field of spaces yield no field.
std::vector<std::string> SeparaCampos(std::string_view linha);

}  // namespace quenvara
