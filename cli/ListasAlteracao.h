// quenvara-cli listas incluir and listas relacionar: the changes the details window makes to the
// lists, from a script. Both save through the session, which keeps what other copies of the
// program saved meanwhile.
#pragma once

#include <string_view>

#include "cli/Comandos.h"

namespace quenvara::cli {

// listas incluir <Marcas|Especies|Modelos|Calibres> <valor> [--listas L] [--variante]
int IncluirNaLista(const Argumentos& argumentos, std::string_view ajuda);

// listas relacionar <nome> <nome oficial> [--listas L]
int RelacionarPais(const Argumentos& argumentos, std::string_view ajuda);

}  // namespace quenvara::cli
