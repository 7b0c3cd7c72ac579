// Reading a command's arguments as its form declares them: the positional ones, the options with
// a value and the flags.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Comandos.h"

namespace quenvara::cli {

struct Opcoes {
    std::vector<std::string> posicionais;
    std::map<std::string, std::string, std::less<>> valores;
    std::set<std::string, std::less<>> marcadores;

    bool Tem(const Opcao& marcador) const { return marcadores.count(marcador.nome) > 0; }
    std::optional<std::string> Valor(const Opcao& opcao) const;
};

// The parsed arguments, or the exit status when there is nothing more to do: 0 after printing
// the command's help (`ajuda`) for --help, 2 after saying on stderr what is wrong with the
// arguments, followed by the help.
struct LeituraOpcoes {
    std::optional<Opcoes> opcoes;
    int saida = kSaidaSemErros;
};
LeituraOpcoes LeOpcoes(const Argumentos& argumentos, const FormaComando& forma,
                       std::string_view ajuda);

// Picks the command's form (by its word, for a command of several forms), reads its arguments
// and runs it; returns the exit status.
int ExecutaComando(const Comando& comando, const Argumentos& argumentos);

// Writes a help text to a stream.
void EscreveAjuda(std::FILE* saida, std::string_view ajuda);

}  // namespace quenvara::cli
