/*
 * Matches a command's arguments against the form it declares and runs that form's function.
 * ExecutaComando composes the help and chooses the form, LeOpcoes fills an Opcoes from the
 * arguments, and the function runs only when that succeeds; otherwise the status LeOpcoes chose is
 * returned. Help that was asked for goes to stdout, while a usage error goes to stderr with the
 * help after it.
 */
#include "cli/Opcoes.h"

#include <algorithm>

#include "cli/Ajuda.h"

namespace quenvara::cli {

// Looks only among the options that take a value; a flag is kept in `marcadores` and is asked for
// with Tem.
std::optional<std::string> Opcoes::Valor(const Opcao& opcao) const {
    const auto achado = valores.find(opcao.nome);
    if (achado == valores.end()) return std::nullopt;
    return achado->second;
}

namespace {

LeituraOpcoes ErroDeUso(const std::string& problema, std::string_view ajuda) {
    std::fprintf(stderr, "%s\n\n", problema.c_str());
    EscreveAjuda(stderr, ajuda);
    return {std::nullopt, kSaidaFalha};
}

bool PedeAjuda(std::string_view argumento) {
    return argumento == "--help" || argumento == "-h";
}

}  // namespace

void EscreveAjuda(std::FILE* saida, std::string_view ajuda) {
    std::fwrite(ajuda.data(), 1, ajuda.size(), saida);
}

LeituraOpcoes LeOpcoes(const Argumentos& argumentos, const FormaComando& forma,
                       std::string_view ajuda) {
    Opcoes opcoes;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& argumento = argumentos[i];
        // Tested before the counts and required options, so help works on an incomplete command.
        // An error earlier in the arguments still returns first.
        if (PedeAjuda(argumento)) {
            EscreveAjuda(stdout, ajuda);
            return {std::nullopt, kSaidaSemErros};
        }
        const auto opcao = std::find_if(forma.opcoes.begin(), forma.opcoes.end(),
                                        [&](const Opcao& o) { return o.nome == argumento; });
        // Given twice, one of the two would be dropped without a word.
        if (opcao != forma.opcoes.end() &&
            (opcoes.valores.contains(argumento) || opcoes.marcadores.contains(argumento))) {
            return ErroDeUso("A opção " + argumento + " foi dada mais de uma vez.", ajuda);
        }
        if (opcao != forma.opcoes.end() && !opcao->argumento.empty()) {
            if (i + 1 >= argumentos.size()) {
                return ErroDeUso("Falta o valor da opção " + argumento + ".", ajuda);
            }
            // The value is consumed here whatever it looks like, so even "--help" right after such
            // an option is its value.
            opcoes.valores[argumento] = argumentos[++i];
        } else if (opcao != forma.opcoes.end()) {
            opcoes.marcadores.insert(argumento);
        } else if (argumento.size() > 1 && argumento.rfind("--", 0) == 0) {
            // Only a "--" prefix is refused as an unknown option: "-x" falls through to the
            // positional arguments.
            return ErroDeUso("Opção desconhecida: " + argumento, ajuda);
        } else {
            opcoes.posicionais.push_back(argumento);
        }
    }
    // The commands index `posicionais` directly, as IncluirNaLista does with 0 and 1, so the count
    // must match exactly before one runs.
    if (opcoes.posicionais.size() != forma.posicionais.size()) {
        return ErroDeUso(opcoes.posicionais.size() < forma.posicionais.size()
                             ? "Faltam argumentos."
                             : "Argumentos demais.",
                         ajuda);
    }
    for (const Opcao& opcao : forma.opcoes) {
        if (opcao.obrigatoria && !opcoes.valores.contains(opcao.nome) &&
            !opcoes.marcadores.contains(opcao.nome)) {
            return ErroDeUso("Falta a opção " + std::string(opcao.nome) + ".", ajuda);
        }
    }
    return {std::move(opcoes), kSaidaSemErros};
}

int ExecutaComando(const Comando& comando, const Argumentos& argumentos) {
    const std::string ajuda = AjudaComando(comando);
    // A command of one form has no word to choose it by: all its arguments go to the form.
    if (comando.formas.size() == 1) {
        const LeituraOpcoes leitura = LeOpcoes(argumentos, comando.formas.front(), ajuda);
        return leitura.opcoes ? comando.formas.front().executa(*leitura.opcoes) : leitura.saida;
    }
    const std::string_view palavra = argumentos.empty() ? "" : std::string_view(argumentos[0]);
    for (const FormaComando& forma : comando.formas) {
        if (palavra != forma.subcomando) continue;
        const LeituraOpcoes leitura =
            LeOpcoes(Argumentos(argumentos.begin() + 1, argumentos.end()), forma, ajuda);
        return leitura.opcoes ? forma.executa(*leitura.opcoes) : leitura.saida;
    }
    // Reached when help stands in the place of the form's word; after a word, LeOpcoes handles it.
    if (PedeAjuda(palavra)) {
        EscreveAjuda(stdout, ajuda);
        return kSaidaSemErros;
    }
    EscreveAjuda(stderr, ajuda);
    return kSaidaFalha;
}

}  // namespace quenvara::cli
