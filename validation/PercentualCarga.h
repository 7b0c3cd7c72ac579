// The share of the record file checked so far, for the load's gauge.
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

// The fewest bytes that PercentualCarga takes for `percentual` (1 to 100) of a file of `tamanho`
// bytes, so that the loading compares each line's end with it instead of dividing; the largest
// value when the gauge never gets there (a size of 0 or below, a percentage beyond 100).
constexpr std::int64_t BytesDoPercentual(int percentual, std::int64_t tamanho) {
    if (tamanho <= 0 || percentual > 100) return std::numeric_limits<std::int64_t>::max();
    if (percentual <= 0) return 0;
    // ceil(percentual * tamanho / 100), without the product: tamanho = 100q + r.
    const std::int64_t q = tamanho / 100;
    const std::int64_t r = tamanho % 100;
    return percentual * q + (percentual * r + 99) / 100;
}

}  // namespace quenvara
