/*
 * Reads the list part by part, gives up at the first bad one, then sorts and drops repeats: "8,
 * 2,8" gives 2 and 8.
 */
#include "cli/NumerosRegistros.h"

#include <algorithm>
#include <charconv>

#include "base/Texto.h"

namespace quenvara::cli {

std::optional<std::vector<std::int64_t>> NumerosRegistros(std::string_view texto) {
    std::vector<std::int64_t> numeros;
    for (;;) {
        const std::size_t virgula = texto.find(',');
        const std::string_view parte = Apara(texto.substr(0, virgula));
        std::int64_t numero = 0;
        const auto [fim, erro] = std::from_chars(parte.data(), parte.data() + parte.size(), numero);
        // from_chars stops at the first character it cannot use, so "3x" is caught by `fim` and an
        // overflow by `erro`.
        if (parte.empty() || erro != std::errc() || fim != parte.data() + parte.size() ||
            numero < 1) {
            return std::nullopt;
        }
        numeros.push_back(numero);
        if (virgula == std::string_view::npos) break;
        // After "2," an empty text remains, which the next turn refuses.
        texto.remove_prefix(virgula + 1);
    }
    std::sort(numeros.begin(), numeros.end());
    // std::unique drops only neighbours, hence the sort before it.
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    return numeros;
}

}  // namespace quenvara::cli
