/*
 * Upper-cases, compares and converts cp1252 text one character at a time, taking capitals and code
 * points from the header's tables. The two comparisons differ in which letters they fold.
 */
#include "base/Texto.h"

namespace quenvara {

std::string EmMaiusculas(std::string_view texto) {
    std::string resultado(texto);
    for (char& c : resultado)
        c = MaiusculaCp1252(c);
    return resultado;
}

bool IguaisIgnorandoCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (MaiusculaCp1252(a[i]) != MaiusculaCp1252(b[i])) return false;
    }
    return true;
}

bool IguaisDobrandoAZ(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto dobra = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (dobra(a[i]) != dobra(b[i])) return false;
    }
    return true;
}

void AcrescentaUtf8(std::string& saida, char c) {
    const auto b = static_cast<unsigned char>(c);
    // Only bytes 0x80 to 0x9F need the table; the others equal their code point. Thus 0x80 becomes
    // 0x20AC and is written as E2 82 AC, while 0xE3 stays 0xE3 and is written as C3 A3.
    const char32_t ponto = (b >= 0x80 && b <= 0x9F) ? detalhe::kCp1252De80a9F[b - 0x80] : b;
    if (ponto < 0x80) {
        saida.push_back(static_cast<char>(ponto));
    } else if (ponto < 0x800) {
        saida.push_back(static_cast<char>(0xC0 | (ponto >> 6)));
        saida.push_back(static_cast<char>(0x80 | (ponto & 0x3F)));
    } else {
        saida.push_back(static_cast<char>(0xE0 | (ponto >> 12)));
        saida.push_back(static_cast<char>(0x80 | ((ponto >> 6) & 0x3F)));
        saida.push_back(static_cast<char>(0x80 | (ponto & 0x3F)));
    }
}

std::string Cp1252ParaUtf8(std::string_view texto) {
    std::string resultado;
    // One spare byte for every eight characters; text that needs more makes the string grow.
    resultado.reserve(texto.size() + texto.size() / 8);
    for (char c : texto)
        AcrescentaUtf8(resultado, c);
    return resultado;
}

std::string Utf8ParaCp1252(std::string_view texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        // Moves `i` on by at least one byte even on failure, so the loop ends; a broken sequence
        // gives one '?' and decoding resumes at the byte that broke it.
        const char32_t ponto = detalhe::DecodificaUtf8(texto.data(), texto.size(), i);
        const int byte = ponto == detalhe::kUtf8Invalido ? -1 : detalhe::ByteCp1252(ponto);
        resultado.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return resultado;
}

}  // namespace quenvara
