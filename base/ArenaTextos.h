// Append-only store of many short texts in large blocks: no allocation per text, no copy of
// what was stored when it grows, and no doubling of memory on growth.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/BlocoMemoria.h"

namespace quenvara {

class ArenaTextos {
  public:
    // Where a run of bytes starts: block and offset inside it.
    struct Posicao {
        std::uint32_t bloco = 0;
        std::uint32_t deslocamento = 0;
    };

    // Reserves `tamanho` contiguous bytes and returns where they start and a pointer to write.
    std::pair<Posicao, char*> Reserva(std::size_t tamanho);

    // The bytes stored at `posicao`, as far as the end of their block.
    const char* Dados(Posicao posicao) const {
        return blocos_[posicao.bloco].dados.get() + posicao.deslocamento;
    }

    void Limpa();

    std::size_t BytesReservados() const;

  private:
    // The first block is small, so that a table with few texts holds little memory; the
    // following ones are large.
    static constexpr std::size_t kPrimeiroBloco = std::size_t{64} << 10;
    static constexpr std::size_t kTamanhoBloco = std::size_t{4} << 20;

    struct Bloco {
        BlocoMemoria dados;
        std::size_t capacidade = 0;
        std::size_t usado = 0;
    };
    std::vector<Bloco> blocos_;
};

}  // namespace quenvara
