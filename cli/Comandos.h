// The commands of quenvara-cli, as one table: each command's name, its usage lines, its help
// and the routine that runs it sit together in the command's own file. A routine takes its
// arguments (after the command's name) and returns the exit status: 0 done and nothing wrong,
// 1 done with errors in the records, 2 could not run. A failure it does not handle itself
// (a Falha, no memory left) reaches main, which says it on stderr and exits with 2.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvara::cli {

using Argumentos = std::vector<std::string>;

inline constexpr int kSaidaSemErros = 0;
inline constexpr int kSaidaComErros = 1;
inline constexpr int kSaidaFalha = 2;

struct Comando {
    std::string_view nome;
    // One line per form, each starting "quenvara-cli " (UTF-8); the general help lists them.
    std::string_view uso;
    // The command's help (UTF-8), printed for --help.
    std::string_view ajuda;
    int (*executa)(const Argumentos& argumentos);
};

extern const Comando kComandoVerificar;
extern const Comando kComandoGerar;
extern const Comando kComandoExtrair;
extern const Comando kComandoListas;

}  // namespace quenvara::cli
