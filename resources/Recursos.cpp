#include "resources/Recursos.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void CarregaRecursosQuenvara() {
    Q_INIT_RESOURCE(quenvara);
}

namespace quenvara {

void CarregaRecursos() {
    static const bool carregados = (CarregaRecursosQuenvara(), true);
    (void)carregados;
}

}  // namespace quenvara
