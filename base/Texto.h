// Single-byte text of code page 1252: the text of records, lists and messages.
//
// Every text the core holds is cp1252 bytes in a std::string. Literals in the sources are
// written in UTF-8 and turned into cp1252 at compile time with the _cp suffix:
//     "Não"_cp  ->  std::string_view of the three bytes 'N', 0xE3, 'o'.
// Conversion to and from Unicode happens only at the edges (windows, command-line output,
// file names).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quenvara {

namespace detalhe {

// Unicode code points of cp1252 bytes 0x80 to 0x9F. The five bytes the Windows table leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same value.
inline constexpr std::array<char32_t, 32> kCp1252De80a9F = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The cp1252 byte of a code point, or -1 when the code page has none.
constexpr int ByteCp1252(char32_t ponto) {
    if (ponto < 0x80 || (ponto >= 0xA0 && ponto <= 0xFF)) return static_cast<int>(ponto);
    for (std::size_t i = 0; i < kCp1252De80a9F.size(); ++i) {
        if (kCp1252De80a9F[i] == ponto) return static_cast<int>(0x80 + i);
    }
    return -1;
}

inline constexpr char32_t kUtf8Invalido = 0xFFFFFFFF;

// Decodes the UTF-8 character at `bytes[i]` and moves `i` past it; kUtf8Invalido (having moved
// past the first byte) when the bytes there are not valid UTF-8.
constexpr char32_t DecodificaUtf8(const char* bytes, std::size_t tamanho, std::size_t& i) {
    const auto b = static_cast<unsigned char>(bytes[i++]);
    char32_t ponto = 0;
    std::size_t seguintes = 0;
    if (b < 0x80) return b;
    if ((b & 0xE0) == 0xC0) {
        ponto = b & 0x1F;
        seguintes = 1;
    } else if ((b & 0xF0) == 0xE0) {
        ponto = b & 0x0F;
        seguintes = 2;
    } else if ((b & 0xF8) == 0xF0) {
        ponto = b & 0x07;
        seguintes = 3;
    } else {
        return kUtf8Invalido;
    }
    for (std::size_t k = 0; k < seguintes; ++k) {
        if (i >= tamanho || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            return kUtf8Invalido;
        }
        ponto = (ponto << 6) | (static_cast<unsigned char>(bytes[i++]) & 0x3F);
    }
    return ponto;
}

template <std::size_t N>
struct LiteralUtf8 {
    char bytes[N]{};
    constexpr LiteralUtf8(const char (&texto)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = texto[i];
    }
};

template <std::size_t N>
struct LiteralCp1252 {
    char bytes[N]{};
    std::size_t tamanho = 0;
};

template <std::size_t N>
constexpr LiteralCp1252<N> ConverteLiteral(const LiteralUtf8<N>& origem) {
    LiteralCp1252<N> destino;
    std::size_t i = 0;
    while (i + 1 < N) {  // the last byte is the terminating zero
        const char32_t ponto = DecodificaUtf8(origem.bytes, N - 1, i);
        if (ponto == kUtf8Invalido) throw "literal is not valid UTF-8";
        const int byte = ByteCp1252(ponto);
        if (byte < 0) throw "literal holds a character outside code page 1252";
        destino.bytes[destino.tamanho++] = static_cast<char>(byte);
    }
    return destino;
}

template <LiteralUtf8 S>
struct TextoConvertido {
    static constexpr auto valor = ConverteLiteral(S);
};

}  // namespace detalhe

// "texto"_cp: the literal's characters as cp1252 bytes (compile-time conversion).
// clang 14 crashes on a std::string variable initialised from such a literal
// (std::string s("..."_cp)); declare the string, then append the literal.
template <detalhe::LiteralUtf8 S>
constexpr std::string_view operator""_cp() {
    return {detalhe::TextoConvertido<S>::valor.bytes, detalhe::TextoConvertido<S>::valor.tamanho};
}

// True for the characters that trimming removes: codes 0 to 32.
constexpr bool EhBranco(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// True for the invisible control characters: the codes below 32, DEL, and the five codes
// cp1252 leaves undefined (read as the C1 controls of the same value).
constexpr bool EhControle(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 32 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// The text without its leading and trailing characters of codes 0 to 32. (Inline: the checks
// of every record call it many times.)
inline std::string_view Apara(std::string_view texto) {
    std::size_t inicio = 0;
    std::size_t fim = texto.size();
    while (inicio < fim && EhBranco(texto[inicio]))
        ++inicio;
    while (fim > inicio && EhBranco(texto[fim - 1]))
        --fim;
    return texto.substr(inicio, fim - inicio);
}

// True when trimming leaves no character.
inline bool EhVazioAparado(std::string_view texto) {
    return Apara(texto).empty();
}

namespace detalhe {

constexpr char CalculaMaiuscula(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 0x20);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 0x20);
    switch (b) {
        case 0x9A:
            return static_cast<char>(0x8A);  // š
        case 0x9C:
            return static_cast<char>(0x8C);  // œ
        case 0x9E:
            return static_cast<char>(0x8E);  // ž
        case 0xFF:
            return static_cast<char>(0x9F);  // ÿ
        default:
            return c;
    }
}

inline constexpr std::array<char, 256> kMaiusculas = [] {
    std::array<char, 256> tabela{};
    for (int b = 0; b < 256; ++b)
        tabela[static_cast<std::size_t>(b)] = CalculaMaiuscula(static_cast<char>(b));
    return tabela;
}();

}  // namespace detalhe

// Upper case of one cp1252 character, as the Brazilian Portuguese locale gives it: a-z, the
// accented small letters (à to þ except ÷), š, œ, ž and ÿ become their capitals; ß, µ and every
// other character stay.
constexpr char MaiusculaCp1252(char c) {
    return detalhe::kMaiusculas[static_cast<unsigned char>(c)];
}

// The text turned to upper case character by character.
std::string EmMaiusculas(std::string_view texto);

// Equality with letter case ignored (accents stay significant).
bool IguaisIgnorandoCaixa(std::string_view a, std::string_view b);

// Equality with only the letters A to Z folded (the archive's rule for member names).
bool IguaisDobrandoAZ(std::string_view a, std::string_view b);

// Appends the UTF-8 form of one cp1252 character.
void AcrescentaUtf8(std::string& saida, char c);

// Conversions between cp1252 and UTF-8. Characters that cp1252 lacks become '?'.
std::string Cp1252ParaUtf8(std::string_view texto);
std::string Utf8ParaCp1252(std::string_view texto);

}  // namespace quenvara
