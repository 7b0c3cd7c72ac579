// quenvara-cli gerar: checks a record file and writes its import file.
#include <array>
#include <cstdio>

#include "base/Texto.h"
#include "cli/Comandos.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "export/GeracaoImportacao.h"

namespace quenvara::cli {

namespace {

constexpr std::array<std::string_view, 2> kPosicionais = {"<arquivo.csv>", "<pasta>"};
constexpr std::array<Opcao, 1> kOpcoesGerar = {kOpcaoListas};

int Gerar(const Opcoes& opcoes) {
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

constexpr std::array<FormaComando, 1> kFormas = {{{{}, kPosicionais, kOpcoesGerar, {}, Gerar}}};

}  // namespace

constinit const Comando kComandoGerar = {
    "gerar", kFormas,
    "Confere o arquivo como \"verificar\" e, se não houver erros, grava o arquivo de\n"
    "importação na pasta indicada, como o botão \"Salvar\" do programa, e imprime seu caminho.\n",
    "Código de saída: 0 arquivo gerado, 1 há erros nos registros, 2 não foi possível gerar.\n"};

}  // namespace quenvara::cli
