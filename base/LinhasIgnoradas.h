// The lines of a record file that a load left out of its records, and what the user is told of
// them wherever they are named (the "Abrir" page, the question before "Salvar", the reports):
// the lines without all 24 fields that the user skipped, and the line where the user stopped the
// reading, after which nothing was read. All texts are cp1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quenvara {

struct LinhasIgnoradas {
    // Numbers (from 1) of the lines skipped, in file order.
    std::span<const std::int64_t> ignoradas;
    // The line where the user stopped the reading; 0 when the file was read to its end.
    std::int64_t interrupcao = 0;

    bool Vazia() const { return ignoradas.empty() && interrupcao == 0; }
};

// How many line numbers the short form names before " e mais N".
inline constexpr std::size_t kLinhasCitadas = 10;

// "Linhas ignoradas: 10, 15 - esses registros não estarão no arquivo de importação.", the first
// kLinhasCitadas numbers then " e mais N" when there are more; empty when there is none.
std::string TextoLinhasIgnoradas(std::span<const std::int64_t> linhas);

// That the reading stopped at line `linha` and the lines after it were not read.
std::string TextoLeituraInterrompida(std::int64_t linha);

// Both sentences that apply, one per line ("\r" between them); empty when nothing was left out.
std::string AvisoLinhasIgnoradas(const LinhasIgnoradas& linhas);

// What a report says of one skipped line: it did not have all 24 fields and was ignored, so its
// sale will not be in the import file.
std::string TextoLinhaIgnorada(std::int64_t linha);

}  // namespace quenvara
