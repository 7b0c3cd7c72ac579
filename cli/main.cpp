// quenvara-cli: the checks and the import generation of the desktop program, without a window.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Comandos.h"
#include "cli/LinhaComando.h"

int main(int argc, char** argv) {
    using namespace quenvara::cli;
    const TerminalUtf8 terminal;
    const std::vector<std::string> linha = ArgumentosUtf8(argc, argv);
    const Argumentos argumentos(
        linha.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(linha.size(), 2)),
        linha.end());
    const std::string_view comando = linha.size() > 1 ? std::string_view(linha[1]) : "";

    if (comando == "verificar") return ComandoVerificar(argumentos);
    if (comando == "gerar") return ComandoGerar(argumentos);
    if (comando == "extrair") return ComandoExtrair(argumentos);
    if (comando == "listas") return ComandoListas(argumentos);
    if (comando == "--help" || comando == "-h" || comando == "ajuda") {
        std::fputs(kAjudaGeral, stdout);
        return kSaidaSemErros;
    }
    if (comando.empty()) {
        std::fputs(kAjudaGeral, stderr);
    } else {
        std::fprintf(stderr, "Comando desconhecido: %s\n\n%s", linha[1].c_str(), kAjudaGeral);
    }
    return kSaidaFalha;
}
