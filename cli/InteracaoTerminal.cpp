/*
 * Turns cp1252 messages into UTF-8 lines and sends them to stderr through one shared buffer.
 * Notices, messages and answered questions all go through Avisos, so they keep their order among
 * themselves. Text stays in that buffer until it is written out, which DescarregaAvisos forces.
 */
#include "cli/InteracaoTerminal.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/Texto.h"
#include "cli/SaidaJson.h"

namespace quenvara::cli {

void AcrescentaTextoTerminal(std::string& saida, std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size()) {
        // A run of plain characters goes in as it is.
        std::size_t fim = i;
        // Without the cast, a signed char would make bytes from 0x80 up negative, and they would
        // pass as plain.
        while (fim < texto.size() && static_cast<unsigned char>(texto[fim]) < 0x80 &&
               texto[fim] != '\r') {
            ++fim;
        }
        saida.append(texto.substr(i, fim - i));
        if (fim == texto.size()) break;
        if (texto[fim] == '\r') {
            saida.push_back('\n');
            // Skips the line feed of a pair, so "a\r\nb" gives one line break, not two.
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

namespace {

// The one stream of the notices: a file of millions of short lines gives millions of notices,
// written a megabyte at a time.
Saida& Avisos() {
    static Saida avisos(stderr);
    return avisos;
}

}  // namespace

void Aviso(std::string_view utf8) {
    Saida& avisos = Avisos();
    avisos << utf8 << "\n";
    avisos.Talvez();
}

void DescarregaAvisos() {
    Avisos().Descarrega();
}

void InteracaoTerminal::Mensagem(std::string_view texto) {
    Saida& avisos = Avisos();
    AcrescentaTextoTerminal(avisos.Buffer(), texto);
    avisos << "\n";
    avisos.Talvez();
}

bool InteracaoTerminal::Pergunta(std::string_view legenda, std::string_view texto) {
    Saida& avisos = Avisos();
    std::string& b = avisos.Buffer();
    // Marks where this question starts: the replacement below must not join earlier notices still
    // in the buffer.
    const std::size_t inicio = b.size();
    AcrescentaTextoTerminal(b, legenda);
    b.append(": ");
    AcrescentaTextoTerminal(b, texto);
    std::replace(b.begin() + static_cast<std::ptrdiff_t>(inicio), b.end(), '\n', ' ');
    b.append(parar_ ? " -> Não (--parar)\n" : " -> Sim\n");
    avisos.Talvez();
    return !parar_;
}

}  // namespace quenvara::cli
