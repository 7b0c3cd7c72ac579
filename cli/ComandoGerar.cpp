// quenvara-cli gerar and extrair: writing an import file, and looking inside one.
#include "app/SistemaArquivos.h"
#include "cli/Comandos.h"
#include "cli/Conferencia.h"
#include "cli/Opcoes.h"
#include "export/GeracaoImportacao.h"

namespace quenvara::cli {

int ComandoGerar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura = LeOpcoes(argumentos, {{"--listas"}, {}, 2, kAjudaGerar});
    if (!leitura.opcoes) return leitura.saida;
    const Opcoes& opcoes = *leitura.opcoes;

    InteracaoTerminal interacao;
    DadosSistema dados;
    if (!CarregaListasCli(dados.Listas, opcoes.Valor("--listas"), interacao)) return kSaidaFalha;
    ResultadoCarga resultado;
    if (!ConfereArquivo(dados, CaminhoArgumento(opcoes.posicionais[0]), interacao, resultado)) {
        return kSaidaFalha;
    }
    if (dados.TotalErros > 0) {
        Aviso(TextoTerminal("O arquivo não poderá ser salvo enquanto existirem erros!"_cp));
        return kSaidaComErros;
    }
    try {
        const auto gerado = GravaArquivoImportacao(dados, CaminhoArgumento(opcoes.posicionais[1]));
        const std::u8string caminho = gerado.u8string();
        std::fwrite(caminho.data(), 1, caminho.size(), stdout);
        std::fputc('\n', stdout);
    } catch (const Falha& falha) {
        ReportaFalha(falha);
        return kSaidaFalha;
    }
    return kSaidaSemErros;
}

int ComandoExtrair(const Argumentos& argumentos) {
    const LeituraOpcoes leitura = LeOpcoes(argumentos, {{}, {}, 2, kAjudaExtrair});
    if (!leitura.opcoes) return leitura.saida;
    try {
        const auto nomes =
            ExtraiArquivoImportacao(CaminhoArgumento(leitura.opcoes->posicionais[0]),
                                    CaminhoArgumento(leitura.opcoes->posicionais[1]));
        for (const std::string& nome : nomes)
            std::printf("%s\n", TextoTerminal(nome).c_str());
    } catch (const Falha& falha) {
        ReportaFalha(falha);
        return kSaidaFalha;
    }
    return kSaidaSemErros;
}

}  // namespace quenvara::cli
