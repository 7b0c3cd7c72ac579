// quenvara-cli gerar: checks a record file and writes its import file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Texto.h"
#include "cli/Comandos.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "export/GeracaoImportacao.h"

namespace quenvara::cli {

namespace {

constexpr std::string_view kAjuda =
    "Uso: quenvara-cli gerar <arquivo.csv> <pasta> [--listas <Listas.lst>]\n"
    "                        [--ignorar-linhas-curtas]\n"
    "\n"
    "Confere o arquivo como \"verificar\" e, se não houver erros, grava o arquivo de\n"
    "importação na pasta indicada, como o botão \"Salvar\" do programa, e imprime seu caminho.\n"
    "Um arquivo com linhas de menos de 24 campos não é gerado, para que nenhuma venda fique de\n"
    "fora sem aviso.\n"
    "  --ignorar-linhas-curtas  gera assim mesmo, sem essas linhas (como responder \"Sim\" à\n"
    "                           pergunta do programa de janelas)\n"
    "\n"
    "Código de saída: 0 arquivo gerado, 1 há erros nos registros ou linhas com menos de 24\n"
    "campos, 2 não foi possível gerar.\n";

// What is said of the lines left out when nothing is generated for them.
std::string TextoLinhasCurtas(const std::vector<std::int64_t>& linhas) {
    std::string texto =
        linhas.size() == 1
            ? "A linha " + std::to_string(linhas.front()) + " do arquivo tem menos de 24 campos"
            : "O arquivo tem " + std::to_string(linhas.size()) +
                  " linhas com menos de 24 campos (a primeira é a linha " +
                  std::to_string(linhas.front()) + ")";
    texto +=
        ": o arquivo de importação não foi gerado, para que nenhuma venda fique de fora. "
        "Corrija o arquivo, ou use --ignorar-linhas-curtas para gerá-lo sem essas linhas.";
    return texto;
}

int Gerar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura =
        LeOpcoes(argumentos, {{"--listas"}, {"--ignorar-linhas-curtas"}, 2, kAjuda});
    if (!leitura.opcoes) return leitura.saida;
    const Opcoes& opcoes = *leitura.opcoes;

    SessaoCli sessao(opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    if (!sessao.AbreArquivo(CaminhoArgumento(opcoes.posicionais[0]))) return kSaidaFalha;
    if (sessao->TotalErros() > 0) {
        Aviso(TextoTerminal("O arquivo não poderá ser salvo enquanto existirem erros!"_cp));
        return kSaidaComErros;
    }
    const std::vector<std::int64_t>& curtas = sessao->UltimaCarga().linhasCurtas;
    if (!curtas.empty() && !opcoes.Tem("--ignorar-linhas-curtas")) {
        Aviso(TextoLinhasCurtas(curtas));
        return kSaidaComErros;
    }
    if (sessao->QtdRegistros() == 0) {
        Aviso(TextoTerminal(kTextoSemRegistros));
        return kSaidaFalha;
    }
    const auto gerado = sessao->GravaArquivoImportacao(CaminhoArgumento(opcoes.posicionais[1]));
    const std::u8string caminho = gerado.u8string();
    std::fwrite(caminho.data(), 1, caminho.size(), stdout);
    std::fputc('\n', stdout);
    return kSaidaSemErros;
}

}  // namespace

const Comando kComandoGerar = {
    "gerar",
    "quenvara-cli gerar <arquivo.csv> <pasta> [--listas <Listas.lst>] [--ignorar-linhas-curtas]\n",
    kAjuda,
    Gerar,
};

}  // namespace quenvara::cli
