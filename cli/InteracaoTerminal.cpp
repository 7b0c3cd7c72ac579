#include "cli/InteracaoTerminal.h"

#include <cstdio>
#include <string>

#include "base/Texto.h"

namespace quenvara::cli {

void AcrescentaTextoTerminal(std::string& saida, std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size()) {
        // A run of plain characters goes in as it is.
        std::size_t fim = i;
        while (fim < texto.size() && static_cast<unsigned char>(texto[fim]) < 0x80 &&
               texto[fim] != '\r') {
            ++fim;
        }
        saida.append(texto.substr(i, fim - i));
        if (fim == texto.size()) break;
        if (texto[fim] == '\r') {
            saida.push_back('\n');
            if (fim + 1 < texto.size() && texto[fim + 1] == '\n') ++fim;
        } else {
            AcrescentaUtf8(saida, texto[fim]);
        }
        i = fim + 1;
    }
}

std::string TextoTerminal(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size() + 8);
    AcrescentaTextoTerminal(saida, texto);
    return saida;
}

void Aviso(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fputc('\n', stderr);
}

void InteracaoTerminal::Mensagem(std::string_view texto) {
    Aviso(TextoTerminal(texto));
}

bool InteracaoTerminal::Pergunta(std::string_view legenda, std::string_view texto) {
    std::string pergunta = TextoTerminal(legenda) + ": " + TextoTerminal(texto);
    for (char& c : pergunta) {
        if (c == '\n') c = ' ';
    }
    Aviso(pergunta + (parar_ ? " -> Não (--parar)" : " -> Sim"));
    return !parar_;
}

}  // namespace quenvara::cli
