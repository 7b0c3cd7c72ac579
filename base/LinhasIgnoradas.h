// The lines of a record file that a load left out of its records, or of which it kept less than
// the file holds, and what the user is told of them wherever they are named (the "Abrir" page,
// the question before "Salvar", the reports): the lines without all 24 fields that the user
// skipped, the line where the user stopped the reading, after which nothing was read, the
// records whose line held data after its 24th field or after a character of code 0, and the
// fields holding a character that the reading replaced by "?". All texts are cp1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Texto.h"

namespace quenvara {

// Where a line that became a record held data its record does not: in a field after the 24th
// (as the splitting counts fields; a field of codes 0 to 32 only is blank), or after a character
// of code 0, which ends the splitting (a byte above 32 other than ";" after it).
enum class DadosIgnorados : std::uint8_t { Nenhum, DepoisDoCampo24, DepoisDeByteZero };

struct LinhaComDadosIgnorados {
    std::int64_t linha;   // from 1, as the skipped lines are numbered
    DadosIgnorados onde;  // the first such place on the line
    bool operator==(const LinhaComDadosIgnorados&) const = default;
};

// A field of a record that holds a "?" the reading wrote in place of a character that
// Windows-1252 lacks.
struct CampoSubstituido {
    std::int64_t registro;
    int coluna;  // 1 to 24
    bool operator==(const CampoSubstituido&) const = default;
};

struct LinhasIgnoradas {
    // Numbers (from 1) of the lines skipped, in file order.
    std::span<const std::int64_t> ignoradas = {};
    // The line where the user stopped the reading; 0 when the file was read to its end.
    std::int64_t interrupcao = 0;
    // The records' lines that held data after the 24th field or a code 0, in file order.
    std::span<const LinhaComDadosIgnorados> comDadosIgnorados = {};
    // The "?" written in place of characters in the whole file, and the record fields that hold
    // one (in record order, then column order).
    std::int64_t substituidos = 0;
    std::span<const CampoSubstituido> camposSubstituidos = {};

    // Nothing was left out or replaced.
    bool Vazia() const { return SemLinhasCurtas() && SemDadosPerdidos(); }
    // No line was skipped and the reading was not stopped.
    bool SemLinhasCurtas() const { return ignoradas.empty() && interrupcao == 0; }
    // No record lost data: none after a 24th field or a code 0, no character replaced.
    bool SemDadosPerdidos() const { return comDadosIgnorados.empty() && substituidos == 0; }
};

// How many line numbers the short form names before " e mais N".
inline constexpr std::size_t kLinhasCitadas = 10;

// "Linhas ignoradas: 10, 15 - esses registros não estarão no arquivo de importação.", the first
// kLinhasCitadas numbers then " e mais N" when there are more; empty when there is none.
std::string TextoLinhasIgnoradas(std::span<const std::int64_t> linhas);

// That the reading stopped at line `linha` and the lines after it were not read.
std::string TextoLeituraInterrompida(std::int64_t linha);

// "Linhas com dados ignorados: 12, 40 - o que vinha depois do 24º campo ou de um byte 0 não
// estará no arquivo de importação.", the first kLinhasCitadas numbers then " e mais N"; empty
// when there is none.
std::string TextoLinhasComDadosIgnorados(std::span<const LinhaComDadosIgnorados> linhas);

// "Caracteres trocados por "?" nos registros 3, 7 - ...", the first kLinhasCitadas records then
// " e mais N"; when no record holds one, how many were replaced elsewhere. Empty when none was.
std::string TextoCaracteresSubstituidos(std::int64_t substituidos,
                                        std::span<const CampoSubstituido> campos);

// Every sentence that applies, one per line ("\r" between them); empty when nothing was left
// out or replaced.
std::string AvisoLinhasIgnoradas(const LinhasIgnoradas& linhas);

// What a report says of one skipped line: it did not have all 24 fields and was ignored, so its
// sale will not be in the import file.
std::string TextoLinhaIgnorada(std::int64_t linha);

// What a report says of one line with data ignored: "Linha 12: dados depois do 24º campo foram
// ignorados." or "Linha 12: dados depois de um byte 0 foram ignorados.".
std::string TextoDadosIgnorados(const LinhaComDadosIgnorados& linha);

// What a report says of one field holding a replaced character (its record and field named
// beside it): that a character Windows-1252 lacks became "?" (and so it goes into the import
// file).
inline constexpr std::string_view kTextoCaractereSubstituido =
    "Caractere que o Windows-1252 não tem trocado por \"?\"."_cp;

}  // namespace quenvara
