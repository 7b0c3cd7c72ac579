// Measures the core's load of a large record file with each way of making it quick switched
// on or off, to see what each brings, all in one run:
//
//     carga_nucleo <arquivo.csv> <Listas.lst> [--guardar] [--uma-thread] [--sse2]
//
// --guardar keeps the records in the record table (as the windows do; without it they are
// checked and counted, as `quenvara-cli verificar` does), --uma-thread checks on the calling
// thread alone, --sse2 compares sixteen bytes at a time where the processor could do
// thirty-two. Prints the load's time, the records and the error rows.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "base/Interacao.h"
#include "lists/ArquivoListas.h"
#include "session/Sessao.h"
#include "validation/CarregarArquivo.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs(
            "uso: carga_nucleo <arquivo.csv> <Listas.lst> [--guardar] [--uma-thread] "
            "[--sse2]\n",
            stderr);
        return 2;
    }
    quenvara::OpcoesCarga opcoes;
    opcoes.guardaRegistros = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--guardar") == 0) {
            opcoes.guardaRegistros = true;
        } else if (std::strcmp(argv[i], "--uma-thread") == 0) {
            opcoes.tamanhoMinimoLeituraAntecipada = std::numeric_limits<std::int64_t>::max();
        } else if (std::strcmp(argv[i], "--sse2") == 0) {
            opcoes.instrucoes = quenvara::InstrucoesMascaras::Sse2;
        } else {
            std::fprintf(stderr, "opção desconhecida: %s\n", argv[i]);
            return 2;
        }
    }
    quenvara::InteracaoMuda interacao(true);  // every short line skipped
    quenvara::Sessao sessao(interacao, argv[2]);
    if (sessao.CarregaListas() != quenvara::SituacaoListas::Carregadas) return 2;
    const auto inicio = std::chrono::steady_clock::now();
    sessao.AbreArquivo(argv[1], opcoes);
    const std::chrono::duration<double> decorrido = std::chrono::steady_clock::now() - inicio;
    std::printf("carga: %.3f s, %lld registros, %lld erros\n", decorrido.count(),
                static_cast<long long>(sessao.QtdRegistros()),
                static_cast<long long>(sessao.TotalErros()));
    return 0;
}
