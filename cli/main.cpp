// quenvara-cli: the checks and the import generation of the desktop program, without a window.
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/Falha.h"
#include "base/Texto.h"
#include "cli/Ajuda.h"
#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/LinhaComando.h"
#include "cli/Opcoes.h"

namespace quenvara::cli {

namespace {

// Both the command lookup and the general help walk this array in order. Its size must match the
// entries: a slot left over would be a null pointer that both loops dereference.
constexpr std::array<const Comando*, 5> kComandos = {
    &kComandoVerificar, &kComandoCorrigir, &kComandoGerar, &kComandoExtrair, &kComandoListas};

// The general help: what the program does and the usage lines of every command.
std::string AjudaGeral() {
    std::string ajuda =
        "quenvara-cli: confere arquivos de vendas e gera o arquivo de importação sem abrir "
        "janelas.\n\nUso:\n";
    for (const Comando* comando : kComandos) {
        for (const FormaComando& forma : comando->formas)
            AcrescentaUso(ajuda, "  ", "  ", *comando, forma);
    }
    ajuda.append(
        "\nUse \"quenvara-cli <comando> --help\" para os detalhes de cada comando, e\n"
        "\"quenvara-cli --version\" para a versão.\n"
        "Código de saída: 0 sem erros, 1 com erros nos registros, 2 quando não foi possível "
        "executar.\n");
    return ajuda;
}

int Executa(const std::vector<std::string>& linha) {
    // Element 0 is the program itself. Without a command the name is empty, matches nothing below,
    // and the help goes to stderr with the failure code.
    const std::string_view nome = linha.size() > 1 ? std::string_view(linha[1]) : "";
    // The min keeps the start within the vector: with one element it starts at 1, the end, so
    // there are no arguments; with "prog cmd a.csv" it starts at 2 and passes only "a.csv".
    const Argumentos argumentos(
        linha.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(linha.size(), 2)),
        linha.end());
    for (const Comando* comando : kComandos) {
        if (nome == comando->nome) return ExecutaComando(*comando, argumentos);
    }
    if (nome == "--version") {
        std::printf("quenvara-cli %s\n", QUENVARA_VERSAO);
        return kSaidaSemErros;
    }
    if (nome == "--help" || nome == "-h" || nome == "ajuda") {
        EscreveAjuda(stdout, AjudaGeral());
        return kSaidaSemErros;
    }
    if (!nome.empty()) std::fprintf(stderr, "Comando desconhecido: %s\n\n", linha[1].c_str());
    EscreveAjuda(stderr, AjudaGeral());
    return kSaidaFalha;
}

// Says on stderr the failure being handled (call only from inside a catch block).
void ReportaFalhaCorrente() noexcept {
    // The inner try rethrows the current exception to sort it by type, with bad_alloc ahead of its
    // base std::exception. The outer one catches what building the message may throw, such as a
    // failed allocation, which would otherwise leave a noexcept function and end the process.
    try {
        try {
            throw;
        } catch (const Falha& falha) {
            Aviso("Erro: " + TextoTerminal(falha.Texto()));
        } catch (const std::bad_alloc&) {
            Aviso("Erro: " + TextoTerminal(kTextoMemoriaInsuficiente) + ".");
        } catch (const std::exception& erro) {
            Aviso(std::string("Erro: ") + erro.what());
        } catch (...) {
            Aviso("Erro: " + TextoTerminal(kTextoErroInesperado) + ".");
        }
    } catch (...) {
        // Nothing more can be said when even that fails.
    }
}

}  // namespace

}  // namespace quenvara::cli

int main(int argc, char** argv) {
    using namespace quenvara::cli;
    // Declared outside the try so that it outlives the failure report and the final flush.
    const TerminalUtf8 terminal;
    // Starts as failure: when Executa throws, the assignment never happens and this value is
    // returned.
    int saida = kSaidaFalha;
    try {
        saida = Executa(ArgumentosUtf8(argc, argv));
    } catch (...) {
        ReportaFalhaCorrente();
    }
    DescarregaAvisos();
    return saida;
}
