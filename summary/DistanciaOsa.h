// The optimal string alignment distance between two texts: the fewest insertions, deletions,
// substitutions of one character and swaps of two adjacent characters that turn one into the
// other, where a swapped pair is not edited again. (Unlike the unrestricted distance it breaks
// the triangle inequality: "CA" to "AC" is 1, "AC" to "ABC" is 1, but "CA" to "ABC" is 3.)
#pragma once

#include <cstddef>
#include <string_view>

namespace quenvara {

// The distance, byte by byte. Time grows with the product of the lengths; the suggestion index
// answers without it, and is checked against it.
std::size_t DistanciaOsa(std::string_view a, std::string_view b);

}  // namespace quenvara
