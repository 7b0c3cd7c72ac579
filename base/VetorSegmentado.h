// A sequence of small plain values that grows without ever moving what it holds: blocks of
// doubling size (4096 values, then 8192, ...), found by arithmetic. A million values take no
// copy on growth and, with large blocks, few page faults.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "base/BlocoMemoria.h"

namespace quenvara {

template <class T>
class VetorSegmentado {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    std::size_t size() const { return tamanho_; }

    T operator[](std::size_t indice) const {
        T valor;
        std::memcpy(&valor, Endereco(indice), sizeof(T));
        return valor;
    }

    // Replaces value `indice` (below size()).
    void Define(std::size_t indice, const T& valor) {
        std::memcpy(Endereco(indice), &valor, sizeof(T));
    }

    void push_back(const T& valor) {
        if (Bloco(tamanho_) == blocos_.size()) {
            blocos_.push_back(AlocaBlocoMemoria(sizeof(T) << (kBitsPrimeiro + blocos_.size())));
        }
        std::memcpy(Endereco(tamanho_), &valor, sizeof(T));
        ++tamanho_;
    }

    void clear() {
        blocos_.clear();
        blocos_.shrink_to_fit();
        tamanho_ = 0;
    }

    std::size_t BytesReservados() const {
        std::size_t total = 0;
        for (std::size_t k = 0; k < blocos_.size(); ++k)
            total += sizeof(T) << (kBitsPrimeiro + k);
        return total;
    }

  private:
    static constexpr unsigned kBitsPrimeiro = 12;  // the first block holds 4096 values

    // Block k holds the values from 4096 * (2^k - 1) on, 4096 * 2^k of them.
    static std::size_t Bloco(std::size_t indice) {
        return static_cast<std::size_t>(std::bit_width((indice >> kBitsPrimeiro) + 1)) - 1;
    }

    char* Endereco(std::size_t indice) const {
        const std::size_t bloco = Bloco(indice);
        const std::size_t deslocamento = indice - ((std::size_t{1} << (kBitsPrimeiro + bloco)) -
                                                   (std::size_t{1} << kBitsPrimeiro));
        return blocos_[bloco].get() + deslocamento * sizeof(T);
    }

    std::vector<BlocoMemoria> blocos_;
    std::size_t tamanho_ = 0;
};

}  // namespace quenvara
