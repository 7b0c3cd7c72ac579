/*
 * Puts a command's session together: the constructor picks the lists path and loads the lists, and
 * record files are then opened and lists saved through the same session. Archive failures while
 * loading or saving lists are rethrown with the file's name.
 */
#include "cli/SessaoCli.h"

#include "lists/ArquivoListas.h"
#include "validation/CarregarArquivo.h"

namespace quenvara::cli {

std::filesystem::path CaminhoArgumento(const std::string& argumento) {
    // Going through u8string makes the path read the bytes as UTF-8; a plain std::string would be
    // taken in the platform's narrow encoding.
    return std::filesystem::path(std::u8string(argumento.begin(), argumento.end()));
}

std::filesystem::path CaminhoListas(const Opcoes& opcoes) {
    const std::optional<std::string> listas = opcoes.Valor(kOpcaoListas);
    return listas ? CaminhoArgumento(*listas) : CaminhoListasPadrao();
}

SessaoCli::SessaoCli(const Opcoes& opcoes, bool pararEmLinhaCurta)
    : interacao_(pararEmLinhaCurta), sessao_(interacao_, CaminhoListas(opcoes)) {
    listasCarregadas_ = NomeiaFalhaDoPacote(sessao_.CaminhoListas(), [this] {
                            return sessao_.CarregaListas();
                        }) == SituacaoListas::Carregadas;
}

void SessaoCli::SalvaLista() {
    NomeiaFalhaDoPacote(sessao_.CaminhoListas(), [this] { sessao_.SalvaLista(); });
}

bool SessaoCli::AbreArquivo(const std::filesystem::path& arquivo, const OpcoesCarga& opcoes) {
    const std::optional<SituacaoCarga> situacao = sessao_.AbreArquivo(arquivo, opcoes);
    // The window does nothing for a name that is not there; here the user is told.
    if (!situacao) interacao_.Mensagem(TextoComArquivo("Arquivo inexistente.", arquivo));
    // An empty optional equals no value, so a missing file also gives false.
    return situacao == SituacaoCarga::Carregado;
}

}  // namespace quenvara::cli
