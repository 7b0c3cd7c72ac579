#include "export/GeracaoImportacao.h"

#include "app/Falha.h"

namespace quenvara {

// Placeholder until the import generation lands.
std::optional<std::filesystem::path> GerarArquivoImportacao(const DadosSistema&, Interacao&) {
    throw Falha("GerarArquivoImportacao: not built yet");
}

}  // namespace quenvara
