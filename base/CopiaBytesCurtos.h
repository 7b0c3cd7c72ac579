// Copying the short runs of bytes that record cells are made of. A call of the library's
// memcpy costs more than the copy itself for a handful of bytes; these copies read and write
// exactly the bytes given, with at most two overlapping loads and stores.
#pragma once

#include <cstdint>
#include <cstring>

namespace quenvara {

inline void CopiaBytesCurtos(char* destino, const char* origem, std::size_t tamanho) {
    if (tamanho >= 8) {
        if (tamanho > 16) {
            std::memcpy(destino, origem, tamanho);
            return;
        }
        std::uint64_t inicio;
        std::uint64_t fim;
        std::memcpy(&inicio, origem, 8);
        std::memcpy(&fim, origem + tamanho - 8, 8);
        std::memcpy(destino, &inicio, 8);
        std::memcpy(destino + tamanho - 8, &fim, 8);
    } else if (tamanho >= 4) {
        std::uint32_t inicio;
        std::uint32_t fim;
        std::memcpy(&inicio, origem, 4);
        std::memcpy(&fim, origem + tamanho - 4, 4);
        std::memcpy(destino, &inicio, 4);
        std::memcpy(destino + tamanho - 4, &fim, 4);
    } else {
        for (std::size_t i = 0; i < tamanho; ++i)
            destino[i] = origem[i];
    }
}

}  // namespace quenvara
