// The share of the record file read so far, for the load's gauge.
#pragma once

#include <cstdint>
#include <limits>

namespace quenvara {

// `lidos` bytes of a file of `tamanho` bytes as a whole percentage, clamped to 0 to 100; 0 when
// the size is 0 or below.
constexpr int PercentualCarga(std::int64_t lidos, std::int64_t tamanho) {
    if (tamanho <= 0 || lidos <= 0) return 0;
    if (lidos >= tamanho) return 100;
    if (lidos <= std::numeric_limits<std::int64_t>::max() / 100) {
        return static_cast<int>(lidos * 100 / tamanho);
    }
    // Beyond 92 PB the product would overflow; a float share is as good there.
    return static_cast<int>(static_cast<double>(lidos) / static_cast<double>(tamanho) * 100.0);
}

}  // namespace quenvara
