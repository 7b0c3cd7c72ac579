#include "cli/SessaoCli.h"

#include "lists/ArquivoListas.h"

namespace quenvara::cli {

std::filesystem::path CaminhoArgumento(const std::string& argumento) {
    return std::filesystem::path(std::u8string(argumento.begin(), argumento.end()));
}

std::filesystem::path CaminhoListas(const Opcoes& opcoes) {
    const std::optional<std::string> listas = opcoes.Valor(kOpcaoListas);
    return listas ? CaminhoArgumento(*listas) : CaminhoListasPadrao();
}

SessaoCli::SessaoCli(const Opcoes& opcoes, bool pararEmLinhaCurta)
    : interacao_(pararEmLinhaCurta), sessao_(interacao_, CaminhoListas(opcoes)) {
    listasCarregadas_ = sessao_.CarregaListas() == SituacaoListas::Carregadas;
}

bool SessaoCli::AbreArquivo(const std::filesystem::path& arquivo, const OpcoesCarga& opcoes) {
    const std::optional<SituacaoCarga> situacao = sessao_.AbreArquivo(arquivo, opcoes);
    // The window does nothing for a name that is not there; here the user is told.
    if (!situacao) interacao_.Mensagem("Arquivo inexistente.");
    return situacao == SituacaoCarga::Carregado;
}

}  // namespace quenvara::cli
