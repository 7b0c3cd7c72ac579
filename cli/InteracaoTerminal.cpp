#include "cli/InteracaoTerminal.h"

#include <cstdio>
#include <string>

#include "app/Texto.h"

namespace quenvara::cli {

std::string TextoTerminal(std::string_view texto) {
    std::string linhas;
    linhas.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r') {
            linhas.push_back('\n');
            if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            linhas.push_back(texto[i]);
        }
    }
    return Cp1252ParaUtf8(linhas);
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
