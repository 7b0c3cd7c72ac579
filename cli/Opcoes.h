// Reading a command's arguments: positional ones, options with a value and plain flags.
#pragma once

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

    bool Tem(std::string_view marcador) const { return marcadores.count(marcador) > 0; }
    std::optional<std::string> Valor(std::string_view opcao) const;
};

struct FormaComando {
    std::vector<std::string_view> opcoesComValor;
    std::vector<std::string_view> marcadores;
    std::size_t posicionais = 0;
    std::string_view ajuda;
};

// The parsed arguments, or the exit status when there is nothing more to do: 0 after printing
// the help for --help, 2 after saying on stderr what is wrong with the arguments.
struct LeituraOpcoes {
    std::optional<Opcoes> opcoes;
    int saida = kSaidaSemErros;
};
LeituraOpcoes LeOpcoes(const Argumentos& argumentos, const FormaComando& forma);

// Writes a help text to a stream.
void EscreveAjuda(std::FILE* saida, std::string_view ajuda);

}  // namespace quenvara::cli
