// The commands of quenvara-cli, as one table. Each command declares once, in its own file, its
// forms and their options (name, value, help), and what its help says around them; the usage
// lines, the help (cli/Ajuda.h) and the reading of the arguments (cli/Opcoes.h) all come from that
// declaration. A form's routine takes the arguments read and returns the exit status: 0 done and
// nothing wrong, 1 done with errors in the records, 2 could not run. A failure it does not handle
// itself (a Falha, no memory left) reaches main, which says it on stderr and exits with 2.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenvara::cli {

using Argumentos = std::vector<std::string>;

inline constexpr int kSaidaSemErros = 0;
inline constexpr int kSaidaComErros = 1;
inline constexpr int kSaidaFalha = 2;

struct Opcoes;

// An option of a form: a flag ("--json") or an option with a value ("--listas <Listas.lst>").
// Texts are UTF-8.
struct Opcao {
    std::string_view nome;
    // The value's name as the usage line shows it; empty for a flag.
    std::string_view argumento = {};
    // What the help says of the option, lines separated by '\n' (the help indents them); empty
    // when the help does not describe it.
    std::string_view ajuda = {};
    // The value's name in the help's column, when shorter there than in the usage line.
    std::string_view argumentoNaAjuda = {};
    // The help describes the options by this number, and those of one number in the order
    // they are declared (which is that of the usage line).
    int ordemNaAjuda = 0;
    // The form does not run without it: the usage line shows it without brackets, and reading
    // the arguments says that it is missing.
    bool obrigatoria = false;
};

// One way of calling a command: its word after the command's name when the command has several
// ("listas mostrar"), its positional arguments and its options, in the order of the usage line.
// The command files declare a form in this order: {subcomando, posicionais, opcoes, ajuda,
// executa}.
struct FormaComando {
    std::string_view subcomando = {};
    std::span<const std::string_view> posicionais = {};
    std::span<const Opcao> opcoes = {};
    // What the help says of the form, lines separated by '\n'; empty for a command's only form.
    std::string_view ajuda = {};
    int (*executa)(const Opcoes& opcoes) = nullptr;
};

// Declared in this order: {nome, formas, descricao, fecho}.
struct Comando {
    std::string_view nome;
    // A command of more than one form takes the form's word first.
    std::span<const FormaComando> formas = {};
    // The help, after the usage lines and a blank line: the description, then what the help
    // says of the options and of the forms, then a blank line and the closing text (when there
    // is one).
    std::string_view descricao = {};
    std::string_view fecho = {};
};

extern const Comando kComandoVerificar;
extern const Comando kComandoGerar;
extern const Comando kComandoExtrair;
extern const Comando kComandoListas;
extern const Comando kComandoCorrigir;

}  // namespace quenvara::cli
