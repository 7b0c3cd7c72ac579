// quenvara-cli listas mesclar: adds to the program's lists the entries of another "Listas.lst"
// that they lack (the installer's shipped lists on an upgrade, or another counter's lists).
#pragma once

#include "cli/Opcoes.h"

namespace quenvara::cli {

// listas mesclar <outro Listas.lst> [--listas L]: adds the entries it may (checked as every
// addition is), names each one refused with its list and the reason, and returns 1 when it
// refused any; 2 when it could not run.
int MesclarListas(const Opcoes& opcoes);

}  // namespace quenvara::cli
