/*
 * Carries out the loading steps the commands share and reports their outcome as a bool. Both
 * loaders turn a Falha thrown while loading into a line on stderr and false, while other
 * exceptions go on to the caller. ConfereArquivo fills the caller's DadosSistema and marks the
 * file open only at the end.
 */
#include "cli/Conferencia.h"

#include "lists/ArquivoListas.h"

namespace quenvara::cli {

std::filesystem::path CaminhoArgumento(const std::string& argumento) {
    // Going through u8string makes the path read the bytes as UTF-8, not in the system's narrow
    // encoding.
    return std::filesystem::path(std::u8string(argumento.begin(), argumento.end()));
}

void ReportaFalha(const Falha& falha) {
    Aviso("Erro: " + TextoTerminal(falha.Texto()));
}

bool CarregaListasCli(ListasReferencia& listas, const std::optional<std::string>& arquivoListas,
                      Interacao& interacao) {
    const std::filesystem::path caminho =
        arquivoListas ? CaminhoArgumento(*arquivoListas) : CaminhoListasPadrao();
    try {
        return CarregaListas(listas, caminho, interacao) == SituacaoListas::Carregadas;
    } catch (const Falha& falha) {
        ReportaFalha(falha);
        return false;
    }
}

bool ConfereArquivo(DadosSistema& dados, const std::filesystem::path& arquivo, Interacao& interacao,
                    ResultadoCarga& resultado, const OpcoesCarga& opcoes) {
    std::error_code erro;
    // With the error code this does not throw; a path that cannot be queried counts as
    // nonexistent.
    if (!std::filesystem::exists(arquivo, erro)) {
        interacao.Mensagem("Arquivo inexistente.");
        return false;
    }
    dados.LimpaGrades();
    dados.TamanhoArquivo = TamanhoDoArquivo(arquivo);
    dados.NomeArquivo = arquivo;
    try {
        resultado = CarregarArquivo(dados, arquivo, interacao, opcoes);
    } catch (const Falha& falha) {
        ReportaFalha(falha);
        return false;
    }
    if (resultado.situacao != SituacaoCarga::Carregado) return false;
    dados.ArquivoAberto = true;
    return true;
}

}  // namespace quenvara::cli
