// quenvara-cli gerar: checks a record file and writes its import file.
#include <cstdio>

#include "base/Texto.h"
#include "cli/Comandos.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "export/GeracaoImportacao.h"

namespace quenvara::cli {

namespace {

constexpr std::string_view kAjuda =
    "Uso: quenvara-cli gerar <arquivo.csv> <pasta> [--listas <Listas.lst>]\n"
    "\n"
    "Confere o arquivo como \"verificar\" e, se não houver erros, grava o arquivo de\n"
    "importação na pasta indicada, como o botão \"Salvar\" do programa, e imprime seu caminho.\n"
    "\n"
    "Código de saída: 0 arquivo gerado, 1 há erros nos registros, 2 não foi possível gerar.\n";

int Gerar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura = LeOpcoes(argumentos, {{"--listas"}, {}, 2, kAjuda});
    if (!leitura.opcoes) return leitura.saida;
    const Opcoes& opcoes = *leitura.opcoes;

    SessaoCli sessao(opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    if (!sessao.AbreArquivo(CaminhoArgumento(opcoes.posicionais[0]))) return kSaidaFalha;
    if (sessao->TotalErros() > 0) {
        Aviso(TextoTerminal("O arquivo não poderá ser salvo enquanto existirem erros!"_cp));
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
    "quenvara-cli gerar <arquivo.csv> <pasta> [--listas <Listas.lst>]\n",
    kAjuda,
    Gerar,
};

}  // namespace quenvara::cli
