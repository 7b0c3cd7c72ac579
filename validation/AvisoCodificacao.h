// What the user is told of a record file read as UTF-8 or UTF-16.
#pragma once

#include <cstdint>
#include <string>

#include "validation/LeituraCodificada.h"

namespace quenvara {

// For a file read as UTF-8 or UTF-16, the sentence that says so and how many characters became "?"
// (cp1252), so that the user can mend them in the file; empty for a Windows-1252 file.
std::string AvisoCodificacao(CodificacaoArquivo codificacao, std::int64_t substituidos);

}  // namespace quenvara
