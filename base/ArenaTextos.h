// Append-only store of many short texts in large blocks: no allocation per text, no copy of
// what was stored when it grows, and no doubling of memory on growth.
//
// Several threads may store texts at once, each through a cursor of its own (a block of its
// own to fill); what one thread stored may be read by another once it has been handed over
// (through a lock or a thread's end). Blocks never move once made, so reading a text never
// races with another thread making a new block.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "base/BlocoMemoria.h"

namespace quenvara {

class ArenaTextos {
  public:
    // Where a run of bytes starts: block and offset inside it.
    struct Posicao {
        std::uint32_t bloco = 0;
        std::uint32_t deslocamento = 0;
    };

    // Where one writer is storing: the rest of a block of its own. A cursor is good for the
    // arena that filled it until that arena is emptied.
    class Cursor {
      public:
        Cursor() = default;
        // A cursor handed over leaves the one it came from empty: no two write the same block.
        Cursor(Cursor&& outro) noexcept { *this = std::move(outro); }
        Cursor& operator=(Cursor&& outro) noexcept {
            bloco_ = std::exchange(outro.bloco_, 0);
            dados_ = std::exchange(outro.dados_, nullptr);
            usado_ = std::exchange(outro.usado_, 0);
            capacidade_ = std::exchange(outro.capacidade_, 0);
            return *this;
        }

      private:
        friend class ArenaTextos;
        std::uint32_t bloco_ = 0;
        char* dados_ = nullptr;
        std::size_t usado_ = 0;
        std::size_t capacidade_ = 0;
    };

    ArenaTextos() = default;
    ArenaTextos(const ArenaTextos&) = delete;
    ArenaTextos& operator=(const ArenaTextos&) = delete;
    // Moved while no thread stores into either; the cursors of the one moved from go with it.
    ArenaTextos(ArenaTextos&& outra) noexcept;
    ArenaTextos& operator=(ArenaTextos&& outra) noexcept;

    // Reserves `tamanho` contiguous bytes and returns where they start and a pointer to write.
    std::pair<Posicao, char*> Reserva(std::size_t tamanho) { return Reserva(proprio_, tamanho); }
    // The same through `cursor`, while other threads may reserve through cursors of their own.
    std::pair<Posicao, char*> Reserva(Cursor& cursor, std::size_t tamanho);

    // The bytes stored at `posicao`, as far as the end of their block.
    const char* Dados(Posicao posicao) const {
        return BlocoNumero(posicao.bloco).dados.get() + posicao.deslocamento;
    }

    // Empties the arena; no other thread may be storing, and every cursor starts anew.
    void Limpa();

    std::size_t BytesReservados() const;

  private:
    // The first block of each cursor is small, so that a table with few texts holds little
    // memory; the following ones are large.
    static constexpr std::size_t kPrimeiroBloco = std::size_t{64} << 10;
    static constexpr std::size_t kTamanhoBloco = std::size_t{4} << 20;

    struct Bloco {
        BlocoMemoria dados;
        std::size_t capacidade = 0;
    };

    // Blocks live in segments that are never moved or grown: segment k holds 8 << k blocks.
    static constexpr unsigned kBitsPrimeiroSegmento = 3;
    static constexpr std::size_t kSegmentos = 29;  // room for more than 2^32 blocks

    Bloco& BlocoNumero(std::size_t numero) const;
    // A new block of `capacidade` bytes for `cursor`.
    void NovoBloco(Cursor& cursor, std::size_t capacidade);

    std::array<std::unique_ptr<Bloco[]>, kSegmentos> segmentos_;
    std::size_t qtdBlocos_ = 0;
    std::mutex mutex_;  // held while a block is made
    Cursor proprio_;
};

}  // namespace quenvara
