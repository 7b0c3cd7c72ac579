/*
 * Fills the edit table row by row, so memory grows with `b` alone.
 */
#include "summary/DistanciaOsa.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace quenvara {

std::size_t DistanciaOsa(std::string_view a, std::string_view b) {
    // Three rows of the table: a's first i - 2, i - 1 and i characters against b's first j.
    std::vector<std::size_t> anterior2(b.size() + 1);
    std::vector<std::size_t> anterior(b.size() + 1);
    std::vector<std::size_t> atual(b.size() + 1);
    std::iota(anterior.begin(), anterior.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        atual[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t troca = a[i - 1] == b[j - 1] ? 0 : 1;
            std::size_t d = std::min({anterior[j] + 1, atual[j - 1] + 1, anterior[j - 1] + troca});
            // For "CA" and "AC", at i = j = 2, the swap costs anterior2[0] + 1 = 1; the other
            // edits give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d = std::min(d, anterior2[j - 2] + 1);
            }
            atual[j] = d;
        }
        // `atual` is left with the oldest row, which the next pass overwrites.
        std::swap(anterior2, anterior);
        std::swap(anterior, atual);
    }
    // With `a` empty this is still the initial row, giving b.size().
    return anterior[b.size()];
}

}  // namespace quenvara
