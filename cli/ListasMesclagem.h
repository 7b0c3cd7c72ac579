// quenvara-cli listas mesclar: adds to the program's lists the entries of another "Listas.lst"
// that they lack (the installer's shipped lists on an upgrade, or another counter's lists).
#pragma once

#include "cli/Opcoes.h"

namespace quenvara::cli {

// listas mesclar <outro Listas.lst> [--listas L]
int MesclarListas(const Opcoes& opcoes);

}  // namespace quenvara::cli
