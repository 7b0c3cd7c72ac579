// A record file's bytes as they stand on disk, for the work that changes some of its fields and
// leaves every other byte as it was: the encoding the file was read in, the byte order mark at
// its start, and a line's bytes to cp1252 and a cp1252 text to the file's bytes.
//
// Whatever the encoding, the characters that shape a line (the line feed, the carriage return,
// ";", the quote marks, the blank and every code up to 32, the code 0) are single code units of
// the same value: one byte in Windows-1252 and UTF-8 (no byte of a longer UTF-8 character is
// below 0x80), a 16-bit unit in UTF-16. So a line and its fields are found in the file's own
// units without converting them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "validation/LeituraCodificada.h"

namespace quenvara {

struct FormaArquivo {
    CodificacaoArquivo codificacao = CodificacaoArquivo::Windows1252;
    // Bytes of the byte order mark at the file's start (0 when it has none).
    std::size_t marca = 0;

    // Bytes of a code unit: 2 in UTF-16, else 1.
    std::size_t Unidade() const {
        return codificacao == CodificacaoArquivo::Utf16LE ||
                       codificacao == CodificacaoArquivo::Utf16BE
                   ? 2
                   : 1;
    }
    // The code unit that starts at byte `i` of `bytes` (which holds a whole unit there).
    std::uint32_t UnidadeEm(std::string_view bytes, std::size_t i) const {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        switch (codificacao) {
            case CodificacaoArquivo::Utf16LE:
                return b(i) | (std::uint32_t{b(i + 1)} << 8);
            case CodificacaoArquivo::Utf16BE:
                return (std::uint32_t{b(i)} << 8) | b(i + 1);
            default:
                return b(i);
        }
    }
};

// The form of a file read in `codificacao` whose first bytes are `inicio` (at least 3 of them
// when the file has that many): the mark is the one that encoding's reading drops.
FormaArquivo FormaDoArquivo(CodificacaoArquivo codificacao, std::string_view inicio);

// A line's bytes (without its line feed) as the loading reads it: in cp1252, converted as the
// file's reading converts it ("?" for what cp1252 lacks), every carriage return left out (one
// before the line feed ends the line; any other is dropped from it).
// Written into `saida` (its old text replaced), which keeps its room from call to call.
void LinhaEmCp1252(std::string_view bytes, const FormaArquivo& forma, std::string& saida);

// A cp1252 text as the file's bytes: as it is in Windows-1252, else each character in UTF-8
// or in UTF-16 of the file's byte order.
std::string TextoNoArquivo(std::string_view cp1252, const FormaArquivo& forma);

}  // namespace quenvara
