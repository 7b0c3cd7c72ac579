/*
 * Maps text to its comparison form through a 256-entry table built at compile time, one byte in
 * and one byte out, and sets the edit limit for a value's length.
 */
#include "summary/NormalizacaoSugestao.h"

#include <array>

#include "base/Texto.h"

namespace quenvara {

namespace {

// The capital without its accent, for the capitals that have one.
constexpr char SemAcento(char maiuscula) {
    const auto b = static_cast<unsigned char>(maiuscula);
    if (b >= 0xC0 && b <= 0xC5) return 'A';
    if (b == 0xC7) return 'C';
    if (b >= 0xC8 && b <= 0xCB) return 'E';
    if (b >= 0xCC && b <= 0xCF) return 'I';
    if (b == 0xD1) return 'N';
    // 0xD7 is the multiplication sign, not a letter, so the range skips it.
    if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8) return 'O';
    if (b >= 0xD9 && b <= 0xDC) return 'U';
    if (b == 0xDD || b == 0x9F) return 'Y';  // Ý, Ÿ
    if (b == 0x8A) return 'S';               // Š
    if (b == 0x8E) return 'Z';               // Ž
    return maiuscula;
}

// Upper-casing comes first because SemAcento knows capitals only: 0xE3 becomes 0xC3, then 'A'.
constexpr std::array<char, 256> kNormalizados = [] {
    std::array<char, 256> tabela{};
    for (int b = 0; b < 256; ++b) {
        tabela[static_cast<std::size_t>(b)] = SemAcento(MaiusculaCp1252(static_cast<char>(b)));
    }
    return tabela;
}();

}  // namespace

char NormalizaCaractere(char c) {
    return kNormalizados[static_cast<unsigned char>(c)];
}

std::string NormalizaParaSugestao(std::string_view texto) {
    std::string normalizado;
    NormalizaParaSugestao(texto, normalizado);
    return normalizado;
}

// `texto` must not view `saida`, which is resized and overwritten while `texto` is still being
// read.
void NormalizaParaSugestao(std::string_view texto, std::string& saida) {
    const std::string_view aparado = Apara(texto);
    saida.resize(aparado.size());
    for (std::size_t i = 0; i < aparado.size(); ++i)
        saida[i] = kNormalizados[static_cast<unsigned char>(aparado[i])];
}

int LimiteSugestao(std::size_t tamanho) {
    if (tamanho == 0) return -1;
    // IndiceSugestoes::Busca searches with 1 or 2 only; a larger limit here would still be
    // searched as 2.
    return tamanho <= 4 ? 1 : 2;
}

}  // namespace quenvara
