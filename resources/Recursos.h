// The pictures built into the program.
#pragma once

namespace quenvara {

// Makes the built-in pictures available (needed once before the first window uses them).
void CarregaRecursos();

}  // namespace quenvara
