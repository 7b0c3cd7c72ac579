// quenvara-cli listas mesclar: adds to the program's lists the entries of another "Listas.lst"
// that they lack (the installer's shipped lists on an upgrade, or another counter's lists).
#pragma once

#include <string_view>

#include "cli/Comandos.h"

namespace quenvara::cli {

// listas mesclar <outro Listas.lst> [--listas L]
int MesclarListas(const Argumentos& argumentos, std::string_view ajuda);

}  // namespace quenvara::cli
