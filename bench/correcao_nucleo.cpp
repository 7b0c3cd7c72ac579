// Measures the corrections of a large record file through the core, each part apart, in one run:
//
//     correcao_nucleo <arquivo.csv> <Listas.lst> <coluna> <de> <para>
//
// Loads the file keeping the records (as the windows and `quenvara-cli corrigir` do), picks the
// records whose cell of field <coluna> (1 to 24) shows <de>, corrects that field to <para> in
// all of them in one step (Sessao::Corrige: each record made again from its line and checked,
// the error rows replaced) and writes the file (Sessao::SalvaCorrecoes: the new file beside it
// and made durable, the old one kept as "<arquivo.csv>.bak"). The file is changed: give it a
// copy. Prints each part's time and what it did, for bench/medir.py to read.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "base/Interacao.h"
#include "base/Texto.h"
#include "session/Sessao.h"

namespace {

double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("uso: correcao_nucleo <arquivo.csv> <Listas.lst> <coluna> <de> <para>\n",
                   stderr);
        return 2;
    }
    const int coluna = std::atoi(argv[3]);
    const std::string_view de = argv[4];
    quenvara::InteracaoMuda interacao(true);  // every short line skipped
    quenvara::Sessao sessao(interacao, argv[2]);
    if (sessao.CarregaListas() != quenvara::SituacaoListas::Carregadas) return 2;

    auto inicio = std::chrono::steady_clock::now();
    if (sessao.AbreArquivo(argv[1]) != quenvara::SituacaoCarga::Carregado) return 2;
    const double carga = Segundos(inicio);

    inicio = std::chrono::steady_clock::now();
    std::vector<quenvara::Correcao> correcoes;
    const quenvara::TabelaRegistros& registros = sessao.Registros();
    for (std::int64_t registro = 1; registro <= registros.QtdRegistros(); ++registro) {
        if (quenvara::Apara(registros.Celula(coluna, registro)) == de)
            correcoes.push_back({registro, coluna, argv[5]});
    }
    const double selecao = Segundos(inicio);

    const std::int64_t errosAntes = sessao.TotalErros();
    inicio = std::chrono::steady_clock::now();
    const std::int64_t corrigidos = sessao.Corrige(correcoes);
    const double correcao = Segundos(inicio);

    inicio = std::chrono::steady_clock::now();
    const std::int64_t gravados = sessao.SalvaCorrecoes();
    const double gravacao = Segundos(inicio);

    std::printf("carga: %.3f s, %lld registros, %lld erros\n", carga,
                static_cast<long long>(sessao.QtdRegistros()), static_cast<long long>(errosAntes));
    std::printf("selecao: %.3f s, %zu registros\n", selecao, correcoes.size());
    std::printf("correcao: %.3f s, %lld campos, %lld erros depois\n", correcao,
                static_cast<long long>(corrigidos), static_cast<long long>(sessao.TotalErros()));
    std::printf("gravacao: %.3f s, %lld campos\n", gravacao, static_cast<long long>(gravados));
    return 0;
}
