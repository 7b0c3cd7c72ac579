// Generating the import file from a loaded record file without errors, and reading one back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DadosSistema.h"
#include "app/Interacao.h"

namespace quenvara {

// The whole "&Salvar" action: the two gates, the folder choice, the generation and the success
// message. Returns the generated file's path, or nothing when a gate stopped it or the user
// cancelled. A failure is raised as a Falha; nothing partial is left behind.
std::optional<std::filesystem::path> GerarArquivoImportacao(const DadosSistema& dados,
                                                            Interacao& interacao);

// Writes the import file of the loaded records into `pasta` (no gate, no message) and returns
// its path. The file appears under its final name only when complete.
std::filesystem::path GravaArquivoImportacao(const DadosSistema& dados,
                                             const std::filesystem::path& pasta);

// The import file's name on disk: NomeArquivoGerado with every character that a file name
// cannot hold (folder separators among them) replaced by "_".
std::string NomeArquivoImportacao(std::string_view nomeArquivoGerado);

// Unscrambles an import file and extracts every member into `pasta`; returns the members'
// names in archive order.
std::vector<std::string> ExtraiArquivoImportacao(const std::filesystem::path& arquivo,
                                                 const std::filesystem::path& pasta);

}  // namespace quenvara
