#include "validation/CarregarArquivo.h"

#include "app/Falha.h"

namespace quenvara {

// Placeholder until the loader lands.
ResultadoCarga CarregarArquivo(DadosSistema&, const std::filesystem::path&, Interacao&) {
    throw Falha("CarregarArquivo: not built yet");
}

std::int64_t TamanhoDoArquivo(const std::filesystem::path&) { return 0; }

}  // namespace quenvara
