// Whether a text is a 32-bit whole number.
#pragma once

#include <string_view>

namespace quenvara {

// True when the text is any number of spaces, an optional "+" or "-", and then either decimal
// digits whose value lies in -2147483648 to 2147483647, or a hexadecimal number introduced by
// "$", "x", "X", "0x" or "0X" whose value fits in 32 bits, with nothing after it.
bool EhNumero(std::string_view texto);

}  // namespace quenvara
