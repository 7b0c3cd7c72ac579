#include "lists/ArquivoListas.h"

#include "app/Falha.h"
#include "app/SistemaArquivos.h"

namespace quenvara {

// Placeholders until the list files land.
std::filesystem::path CaminhoListasPadrao() {
    return PastaDoPrograma() / std::string(kNomeArquivoListas);
}
SituacaoListas CarregaListas(ListasReferencia&, const std::filesystem::path&, Interacao&) {
    throw Falha("CarregaListas: not built yet");
}
void SalvaLista(const ListasReferencia&, const std::filesystem::path&) {
    throw Falha("SalvaLista: not built yet");
}
std::vector<std::string> LeTextoLista(std::string_view) { return {}; }
std::string TextoLista(const std::vector<std::string>&) { return {}; }

}  // namespace quenvara
