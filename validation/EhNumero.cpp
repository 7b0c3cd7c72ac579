/*
 * Accepts or refuses a text in one pass: spaces and a sign are stepped over, the prefix chooses
 * the base and the limit, and Digitos must then consume everything left, so a lone sign, a bare
 * prefix or a trailing space gives false.
 */
#include "validation/EhNumero.h"

#include <cstdint>

namespace quenvara {

namespace {

int ValorHexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Digits from `i` to the end, each below `base`, whose value stays within `limite`.
bool Digitos(std::string_view texto, std::size_t i, int base, std::uint64_t limite) {
    if (i >= texto.size()) return false;
    std::uint64_t valor = 0;
    for (; i < texto.size(); ++i) {
        const int digito = ValorHexa(texto[i]);
        if (digito < 0 || digito >= base) return false;
        // `valor` is at most `limite` before each step, and no limit passed here exceeds
        // 0xFFFFFFFF, so the product cannot wrap 64 bits however many digits follow.
        valor = valor * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digito);
        if (valor > limite) return false;
    }
    return true;
}

}  // namespace

bool EhNumero(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && texto[i] == ' ')
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        negativo = texto[i] == '-';
        ++i;
    }
    const std::string_view resto = texto.substr(i);
    constexpr std::uint64_t kMaiorHexa = 0xFFFFFFFFu;
    if (resto.starts_with('$') || resto.starts_with('x') || resto.starts_with('X')) {
        return Digitos(resto, 1, 16, kMaiorHexa);
    }
    if (resto.starts_with("0x") || resto.starts_with("0X"))
        return Digitos(resto, 2, 16, kMaiorHexa);
    // The negative range is one wider: "-2147483648" passes, "2147483648" does not.
    return Digitos(resto, 0, 10, negativo ? 2147483648u : 2147483647u);
}

}  // namespace quenvara
