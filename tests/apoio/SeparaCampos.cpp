/*
 * Walks a line once, character by character, tracking the open quote mark, and gathers the fields
 * before the first zero byte. DadosIgnoradosDaLinha builds on that split: it looks at the surplus
 * fields first, then at the raw bytes behind the zero.
 */
#include "apoio/SeparaCampos.h"

#include <algorithm>

namespace quenvara::teste {

std::vector<std::string> SeparaCampos(std::string_view linha) {
    std::vector<std::string> campos;
    const std::size_t fim = std::min(linha.find('\0'), linha.size());
    char aspa = 0;  // the mark that opened the current quote; 0 when none is open
    std::size_t i = 0;
    for (;;) {
        while (i < fim && (linha[i] == ' ' || linha[i] == '\r' || linha[i] == '\n'))
            ++i;
        const std::size_t inicio = i;
        for (; i < fim; ++i) {
            const char c = linha[i];
            if (aspa == 0 && (c == ';' || c == '\r' || c == '\n')) break;
            // Inside quotes a ";" is text: 'a;b';c gives two fields. The other kind of mark takes
            // over from the open one instead of nesting.
            if (c == '\'' || c == '"') aspa = (aspa == c) ? 0 : c;
        }
        // An empty field is dropped, so "a;;b" gives two fields.
        if (i > inicio) campos.emplace_back(linha.substr(inicio, i - inicio));
        if (i >= fim) return campos;
        ++i;  // over the character that ended the field
    }
}

DadosIgnorados DadosIgnoradosDaLinha(std::string_view linha, std::size_t qtdCampos) {
    const std::vector<std::string> campos = SeparaCampos(linha);
    if (campos.size() < qtdCampos) return DadosIgnorados::Nenhum;
    for (std::size_t k = qtdCampos; k < campos.size(); ++k) {
        for (const char c : campos[k]) {
            if (static_cast<unsigned char>(c) > 32) return DadosIgnorados::DepoisDoCampo24;
        }
    }
    const std::size_t zero = linha.find('\0');
    if (zero == std::string_view::npos) return DadosIgnorados::Nenhum;
    for (const char c : linha.substr(zero + 1)) {
        if (static_cast<unsigned char>(c) > 32 && c != ';') return DadosIgnorados::DepoisDeByteZero;
    }
    return DadosIgnorados::Nenhum;
}

}  // namespace quenvara::teste
