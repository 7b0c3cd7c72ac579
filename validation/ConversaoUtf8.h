// UTF-8 text as code page 1252, converted in place, and UTF-8 checked for being well formed.
//
// Well-formed UTF-8 is the shortest form of a code point up to U+10FFFF that is no surrogate;
// by its first byte a sequence is (the second byte's range apart, the others are 80 to BF):
//
//     00..7F                      one byte
//     C2..DF  80..BF              two bytes
//     E0      A0..BF              three bytes (E1..EC, EE, EF: 80..BF; ED: 80..9F)
//     F0      90..BF              four bytes  (F1..F3: 80..BF; F4: 80..8F)
//
// Anything else is ill formed. Each ill-formed part becomes one "?": the longest run of bytes,
// from where a character was to begin, that starts some well-formed sequence (at least one
// byte); so "E1 80 41" gives "?A" and "C0 AF" gives "??".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quenvara {

// What converting one stretch of bytes did.
struct TrechoConvertido {
    // Bytes written, from the start of the stretch.
    std::size_t saida = 0;
    // Bytes of the stretch used up. The rest (at most 3) is the start of a character that the
    // bytes after the stretch may complete: they are to be put before those bytes.
    std::size_t consumidos = 0;
    // "?" written: characters that cp1252 lacks, and ill-formed parts.
    std::int64_t substituidos = 0;
};

// Converts the UTF-8 bytes of `bytes` to cp1252 in place: each character to its byte (the C1
// controls U+0081, U+008D, U+008F, U+0090 and U+009D to the bytes of the same value), "?" for a
// character without one and for each ill-formed part. The result is never longer than what it
// came from. When `final` is false, an unfinished character at the end is left for the next
// stretch; when true, it is an ill-formed part like any other. Each "?" written so has its place
// among the bytes written appended to `posicoes`, when given.
TrechoConvertido ConverteUtf8EmCp1252(char* bytes, std::size_t tamanho, bool final,
                                      std::vector<std::size_t>* posicoes = nullptr);

// Tells whether bytes given in pieces are well-formed UTF-8 as a whole.
class ValidadorUtf8 {
  public:
    // The next bytes; false once the bytes given so far cannot begin well-formed UTF-8 (from
    // then on, false again whatever is given).
    bool Alimenta(const char* bytes, std::size_t tamanho);

    // True when the bytes given so far are well-formed UTF-8 as they stand: nothing ill formed,
    // and no character left unfinished.
    bool Completo() const { return valido_ && faltam_ == 0; }

  private:
    bool valido_ = true;
    unsigned faltam_ = 0;  // bytes still to come of the current character
    unsigned char minimo_ = 0x80;
    unsigned char maximo_ = 0xBF;  // range of the next of them
};

// Where the first byte of 0x80 or above stands in `bytes`; `tamanho` when there is none.
std::size_t PrimeiroByteAlto(const char* bytes, std::size_t tamanho);

}  // namespace quenvara
