/*
 * Hands out runs of bytes from blocks that stay where they are once made. Reserva moves a cursor
 * through its current block and turns to NovoBloco when the rest is too short; NovoBloco registers
 * the new block under mutex_, the one step that writers share. A Posicao holds just a block number
 * and an offset, and BlocoNumero turns the number back into a block.
 */
#include "base/ArenaTextos.h"

#include <bit>
#include <limits>
#include <new>
#include <utility>

namespace quenvara {

ArenaTextos::ArenaTextos(ArenaTextos&& outra) noexcept
    : segmentos_(std::move(outra.segmentos_)),
      qtdBlocos_(std::exchange(outra.qtdBlocos_, 0)),
      proprio_(std::exchange(outra.proprio_, Cursor())) {}

ArenaTextos& ArenaTextos::operator=(ArenaTextos&& outra) noexcept {
    if (this != &outra) {
        segmentos_ = std::move(outra.segmentos_);
        qtdBlocos_ = std::exchange(outra.qtdBlocos_, 0);
        proprio_ = std::exchange(outra.proprio_, Cursor());
    }
    return *this;
}

// Block 7 gives segment 0, index 7; block 8 gives bit_width(2) - 1 = segment 1, which starts at 8,
// so index 0; block 24 opens segment 2.
ArenaTextos::Bloco& ArenaTextos::BlocoNumero(std::size_t numero) const {
    // Segment k holds the blocks from 8 * (2^k - 1) on.
    const std::size_t segmento =
        static_cast<std::size_t>(std::bit_width((numero >> kBitsPrimeiroSegmento) + 1)) - 1;
    const std::size_t primeiro = ((std::size_t{1} << segmento) - 1) << kBitsPrimeiroSegmento;
    return segmentos_[segmento][numero - primeiro];
}

void ArenaTextos::NovoBloco(Cursor& cursor, std::size_t capacidade) {
    // Allocated before the lock, so that writers do not wait for each other's allocation; if a
    // later step throws, `dados` frees the block and the count is unchanged.
    BlocoMemoria dados = AlocaBlocoMemoria(capacidade);
    std::lock_guard trava(mutex_);
    if (qtdBlocos_ >= std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    const std::size_t numero = qtdBlocos_;
    const std::size_t segmento =
        static_cast<std::size_t>(std::bit_width((numero >> kBitsPrimeiroSegmento) + 1)) - 1;
    if (segmento >= kSegmentos) throw std::bad_alloc();
    if (!segmentos_[segmento]) {
        segmentos_[segmento] =
            std::make_unique<Bloco[]>(std::size_t{1} << (kBitsPrimeiroSegmento + segmento));
    }
    Bloco& bloco = BlocoNumero(numero);
    bloco.dados = std::move(dados);
    bloco.capacidade = capacidade;
    ++qtdBlocos_;
    cursor.bloco_ = static_cast<std::uint32_t>(numero);
    cursor.dados_ = bloco.dados.get();
    cursor.usado_ = 0;
    cursor.capacidade_ = capacidade;
}

std::pair<ArenaTextos::Posicao, char*> ArenaTextos::Reserva(Cursor& cursor, std::size_t tamanho) {
    // What is left of the old block is abandoned. A 5 MiB request gets a block of exactly that
    // size.
    if (cursor.capacidade_ - cursor.usado_ < tamanho) {
        const std::size_t normal = cursor.dados_ == nullptr ? kPrimeiroBloco : kTamanhoBloco;
        NovoBloco(cursor, tamanho > normal ? tamanho : normal);
    }
    const Posicao posicao{cursor.bloco_, static_cast<std::uint32_t>(cursor.usado_)};
    char* destino = cursor.dados_ + cursor.usado_;
    cursor.usado_ += tamanho;
    return {posicao, destino};
}

// A caller's cursor still points into freed memory afterwards and must be replaced before it
// reserves again.
void ArenaTextos::Limpa() {
    for (std::unique_ptr<Bloco[]>& segmento : segmentos_)
        segmento.reset();
    qtdBlocos_ = 0;
    proprio_ = Cursor();
}

std::size_t ArenaTextos::BytesReservados() const {
    std::size_t total = 0;
    for (std::size_t i = 0; i < qtdBlocos_; ++i)
        total += BlocoNumero(i).capacidade;
    return total;
}

}  // namespace quenvara
