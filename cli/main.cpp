// quenvara-cli: the checks and the import generation of the desktop program, without a window.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/Comandos.h"

int main(int argc, char** argv) {
    using namespace quenvara::cli;
    const Argumentos argumentos(argv + (argc > 1 ? 2 : argc), argv + argc);
    const std::string_view comando = argc > 1 ? argv[1] : "";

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
        std::fprintf(stderr, "Comando desconhecido: %s\n\n%s", argv[1], kAjudaGeral);
    }
    return kSaidaFalha;
}
