// The fixed-width lines of the import file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/TabelaRegistros.h"

namespace quenvara {

// The text extended with spaces on the right to `largura`; never shortened.
std::string CompletaEspacos(std::string_view texto, std::size_t largura);

// The line of a record row: fields 1 to 24 each padded to its width, joined, every "_" turned
// into " ". Without its line end.
std::string LinhaExportacao(const TabelaRegistros& registros, std::int64_t linha);

// Appends the row's line and CR LF to `saida` (the same bytes, without intermediate strings).
void AcrescentaLinhaExportacao(const TabelaRegistros& registros, std::int64_t linha,
                               std::string& saida);

}  // namespace quenvara
