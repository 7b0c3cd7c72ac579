// UTF-16 text (after its byte order mark) as code page 1252, converted in place.
//
// Each code unit is two bytes, the high one first (big endian) or last (little endian). A unit
// of D800..DBFF followed by one of DC00..DFFF is a pair that makes one character above U+FFFF;
// any other unit of D800..DFFF, and an odd byte at the very end, is ill formed.
#pragma once

#include <cstddef>
#include <vector>

#include "validation/ConversaoUtf8.h"

namespace quenvara {

// Converts the UTF-16 bytes of `bytes` to cp1252 in place: each character to its byte (the C1
// controls U+0081, U+008D, U+008F, U+0090 and U+009D to the bytes of the same value), "?" for a
// character without one (every one above U+FFFF among them) and for each ill-formed unit. The
// result is at most half as long as what it came from. When `final` is false, what may begin a
// character that the next bytes finish (an odd byte, a first unit of a pair, with or without
// one byte after it) is left for the next stretch; when true, it is ill formed. Each "?" written
// so has its place among the bytes written appended to `posicoes`, when given.
TrechoConvertido ConverteUtf16EmCp1252(char* bytes, std::size_t tamanho, bool final, bool bigEndian,
                                       std::vector<std::size_t>* posicoes = nullptr);

}  // namespace quenvara
