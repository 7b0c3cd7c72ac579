#include "base/ArenaTextos.h"

#include <limits>
#include <new>

namespace quenvara {

std::pair<ArenaTextos::Posicao, char*> ArenaTextos::Reserva(std::size_t tamanho) {
    if (blocos_.empty() || blocos_.back().capacidade - blocos_.back().usado < tamanho) {
        if (blocos_.size() >= std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
        const std::size_t normal = blocos_.empty() ? kPrimeiroBloco : kTamanhoBloco;
        const std::size_t capacidade = tamanho > normal ? tamanho : normal;
        Bloco novo;
        novo.dados = AlocaBlocoMemoria(capacidade);
        novo.capacidade = capacidade;
        blocos_.push_back(std::move(novo));
    }
    Bloco& bloco = blocos_.back();
    Posicao posicao{static_cast<std::uint32_t>(blocos_.size() - 1),
                    static_cast<std::uint32_t>(bloco.usado)};
    char* destino = bloco.dados.get() + bloco.usado;
    bloco.usado += tamanho;
    return {posicao, destino};
}

void ArenaTextos::Limpa() {
    blocos_.clear();
}

std::size_t ArenaTextos::BytesReservados() const {
    std::size_t total = 0;
    for (const Bloco& bloco : blocos_)
        total += bloco.capacidade;
    return total;
}

}  // namespace quenvara
