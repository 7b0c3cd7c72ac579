// The record numbers a command is given as one argument: "2,3,8".
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quenvara::cli {

// The numbers of `texto`, numbers from 1 up separated by commas (blanks around each allowed),
// in ascending order and each once; nothing when it is not such a list (no number, an empty
// place between commas, a sign, another character, a number too large).
std::optional<std::vector<std::int64_t>> NumerosRegistros(std::string_view texto);

}  // namespace quenvara::cli
