#include "validation/ConversaoUtf8.h"

#include <array>
#include <cstring>

#include "base/Texto.h"

namespace quenvara {

namespace {

// What the first byte of a sequence says: how long the sequence is (0: it begins none) and the
// range of its second byte.
struct Inicio {
    unsigned char tamanho = 0;
    unsigned char minimo = 0x80;
    unsigned char maximo = 0xBF;
};

constexpr Inicio CalculaInicio(unsigned b) {
    if (b < 0x80) return {1, 0x80, 0xBF};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};  // no surrogates
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
    return {};                              // 80..C1 (continuations, overlong leads), F5..FF
}

constexpr std::array<Inicio, 256> kInicios = [] {
    std::array<Inicio, 256> tabela{};
    for (unsigned b = 0; b < 256; ++b)
        tabela[b] = CalculaInicio(b);
    return tabela;
}();

constexpr std::uint64_t kBitsAltos = 0x8080808080808080ULL;

std::uint64_t Palavra(const char* bytes) {
    std::uint64_t palavra;
    std::memcpy(&palavra, bytes, sizeof palavra);
    return palavra;
}

}  // namespace

std::size_t PrimeiroByteAlto(const char* bytes, std::size_t tamanho) {
    std::size_t i = 0;
    // Thirty-two bytes a turn while none is high, then the word that holds it, then the byte.
    for (; i + 32 <= tamanho; i += 32) {
        const std::uint64_t juntas = Palavra(bytes + i) | Palavra(bytes + i + 8) |
                                     Palavra(bytes + i + 16) | Palavra(bytes + i + 24);
        if (juntas & kBitsAltos) break;
    }
    for (; i + 8 <= tamanho; i += 8) {
        if (Palavra(bytes + i) & kBitsAltos) break;
    }
    for (; i < tamanho; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return i;
    }
    return tamanho;
}

TrechoConvertido ConverteUtf8EmCp1252(char* bytes, std::size_t tamanho, bool final,
                                      std::vector<std::size_t>* posicoes) {
    auto* b = reinterpret_cast<unsigned char*>(bytes);
    TrechoConvertido trecho;
    std::size_t lido = 0;
    std::size_t escrito = 0;
    auto escreve = [&](int byte) {
        if (byte < 0) {
            if (posicoes) posicoes->push_back(escrito);
            b[escrito++] = '?';
            ++trecho.substituidos;
        } else {
            b[escrito++] = static_cast<unsigned char>(byte);
        }
    };
    while (lido < tamanho) {
        if (b[lido] < 0x80) {
            // A run of plain bytes, moved down as a whole when something before it shrank.
            const std::size_t run = PrimeiroByteAlto(bytes + lido, tamanho - lido);
            if (escrito != lido) std::memmove(b + escrito, b + lido, run);
            escrito += run;
            lido += run;
            continue;
        }
        const Inicio inicio = kInicios[b[lido]];
        if (inicio.tamanho == 0) {
            escreve(-1);
            ++lido;
            continue;
        }
        char32_t ponto = b[lido] & (0x7Fu >> inicio.tamanho);
        std::size_t k = 1;
        while (k < inicio.tamanho && lido + k < tamanho) {
            const unsigned char c = b[lido + k];
            const unsigned char minimo = k == 1 ? inicio.minimo : 0x80;
            const unsigned char maximo = k == 1 ? inicio.maximo : 0xBF;
            if (c < minimo || c > maximo) break;
            ponto = (ponto << 6) | (c & 0x3Fu);
            ++k;
        }
        if (k == inicio.tamanho) {
            escreve(detalhe::ByteCp1252(ponto));
        } else if (lido + k == tamanho && !final) {
            break;  // the bytes that follow the stretch may finish this character
        } else {
            escreve(-1);  // the ill-formed part: the bytes that began a sequence
        }
        lido += k;
    }
    trecho.saida = escrito;
    trecho.consumidos = lido;
    return trecho;
}

bool ValidadorUtf8::Alimenta(const char* bytes, std::size_t tamanho) {
    if (!valido_) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    while (i < tamanho) {
        if (faltam_ > 0) {
            if (b[i] < minimo_ || b[i] > maximo_) return valido_ = false;
            minimo_ = 0x80;
            maximo_ = 0xBF;
            --faltam_;
            ++i;
        } else if (b[i] < 0x80) {
            i += PrimeiroByteAlto(bytes + i, tamanho - i);
        } else {
            const Inicio inicio = kInicios[b[i]];
            if (inicio.tamanho == 0) return valido_ = false;
            faltam_ = inicio.tamanho - 1u;
            minimo_ = inicio.minimo;
            maximo_ = inicio.maximo;
            ++i;
        }
    }
    return true;
}

}  // namespace quenvara
