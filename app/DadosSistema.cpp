/*
 * Empties the shared tables and their counters together, so no count outlives its rows.
 */
#include "app/DadosSistema.h"

namespace quenvara {

void DadosSistema::LimpaGrades() {
    Registros.Limpa();
    Erros.Limpa();
    QtdRegistros = 0;
    TotalErros = 0;
}

}  // namespace quenvara
