// quenvara-cli listas incluir and listas relacionar: the changes the details window makes to the
// lists, from a script. Both save through the session, which keeps what other copies of the
// program saved meanwhile.
#pragma once

#include "cli/Opcoes.h"

namespace quenvara::cli {

// listas incluir <Marcas|Especies|Modelos|Calibres> <valor> [--listas L]
int IncluirNaLista(const Opcoes& opcoes);

// listas relacionar <nome> <nome oficial> [--listas L]
int RelacionarPais(const Opcoes& opcoes);

}  // namespace quenvara::cli
