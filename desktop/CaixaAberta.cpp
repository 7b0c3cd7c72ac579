#include "desktop/CaixaAberta.h"

namespace quenvara {

namespace {

// The boxes live on the thread of the windows only.
int abertas = 0;

}  // namespace

CaixaAberta::CaixaAberta() {
    ++abertas;
}

CaixaAberta::~CaixaAberta() {
    --abertas;
}

int CaixaAberta::Quantas() {
    return abertas;
}

}  // namespace quenvara
