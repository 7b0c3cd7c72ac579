// Generating the import file from a loaded record file without errors.
#pragma once

#include <filesystem>
#include <optional>

#include "app/DadosSistema.h"
#include "app/Interacao.h"

namespace quenvara {

// The whole "&Salvar" action: the two gates, the folder choice, the generation and the success
// message. Returns the generated file's path, or nothing when a gate stopped it or the user
// cancelled. A failure is raised as a Falha; nothing partial is left behind.
std::optional<std::filesystem::path> GerarArquivoImportacao(const DadosSistema& dados,
                                                            Interacao& interacao);

}  // namespace quenvara
