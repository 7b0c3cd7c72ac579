#include "validation/ConversaoUtf16.h"

#include "base/Texto.h"

namespace quenvara {

TrechoConvertido ConverteUtf16EmCp1252(char* bytes, std::size_t tamanho, bool final, bool bigEndian,
                                       std::vector<std::size_t>* posicoes) {
    auto* b = reinterpret_cast<unsigned char*>(bytes);
    const auto unidade = [&](std::size_t i) -> char32_t {
        return bigEndian ? (char32_t{b[i]} << 8) | b[i + 1] : (char32_t{b[i + 1]} << 8) | b[i];
    };
    TrechoConvertido trecho;
    std::size_t lido = 0;
    std::size_t escrito = 0;
    // The bytes written never pass the ones still to read: two (or four) are read for each.
    const auto escreve = [&](int byte) {
        if (byte < 0) {
            if (posicoes) posicoes->push_back(escrito);
            b[escrito++] = '?';
            ++trecho.substituidos;
        } else {
            b[escrito++] = static_cast<unsigned char>(byte);
        }
    };
    while (lido + 2 <= tamanho) {
        const char32_t u = unidade(lido);
        if (u < 0xD800 || u > 0xDFFF) {
            escreve(detalhe::ByteCp1252(u));
            lido += 2;
        } else if (u >= 0xDC00) {
            escreve(-1);  // the second unit of a pair, alone
            lido += 2;
        } else if (lido + 4 > tamanho) {
            if (!final) break;  // the next stretch may hold its second unit
            escreve(-1);
            lido += 2;
        } else {
            const char32_t v = unidade(lido + 2);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                escreve(detalhe::ByteCp1252(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00)));
                lido += 4;
            } else {
                escreve(-1);  // a first unit without its second
                lido += 2;
            }
        }
    }
    if (final && lido < tamanho) {
        escreve(-1);  // half a unit at the very end
        lido = tamanho;
    }
    trecho.saida = escrito;
    trecho.consumidos = lido;
    return trecho;
}

}  // namespace quenvara
