// Generating the import file from a loaded record file without errors, and reading one back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interacao.h"
#include "base/LinhasIgnoradas.h"
#include "base/ListaTextos.h"
#include "base/TabelaRegistros.h"
#include "base/Texto.h"

namespace quenvara {

// What an import file is made of: every row of the record table (its trailing empty row
// included) and five of the lists, under the name NomeArquivoGerado.
struct ConteudoImportacao {
    const TabelaRegistros& registros;
    const ListasReferencia& listas;
    std::string_view nomeArquivoGerado;
};

// What the user is told when the file loaded has no record at all (empty, or only lines
// without all their fields): an import file of it would hold nothing.
inline constexpr std::string_view kTextoSemRegistros =
    "O arquivo não poderá ser salvo sem nenhum registro!"_cp;

// The caption of the question asked before an import file is generated without the lines the
// load left out; and of the one asked, when no line was left out, before it is generated
// without the data records dropped or with the characters replaced.
inline constexpr std::string_view kLegendaLinhasIgnoradas = "Linhas ignoradas";
inline constexpr std::string_view kLegendaDadosPerdidos = "Dados perdidos";

// That question's caption and text: what is left out or replaced (AvisoLinhasIgnoradas), and
// whether to generate the import file without those lines, or else as it is.
std::string_view LegendaLinhasIgnoradas(const LinhasIgnoradas& ignoradas);
std::string PerguntaLinhasIgnoradas(const LinhasIgnoradas& ignoradas);

// The whole "&Salvar" action: the gates (a file loaded, no error in it, at least one record),
// the question when the load left lines or data out or replaced characters (`ignoradas`: No
// ends the action), the folder
// choice, the generation and the success message. Returns the generated file's path, or nothing
// when a gate stopped it or the user declined or cancelled. A failure is raised as a Falha;
// nothing partial is left behind.
std::optional<std::filesystem::path> GerarArquivoImportacao(const ConteudoImportacao& conteudo,
                                                            bool ArquivoAberto,
                                                            std::int64_t TotalErros,
                                                            Interacao& interacao,
                                                            const LinhasIgnoradas& ignoradas = {});

// Writes the import file into `pasta` (no gate, no message) and returns its path. The file
// appears under its final name only when complete.
std::filesystem::path GravaArquivoImportacao(const ConteudoImportacao& conteudo,
                                             const std::filesystem::path& pasta);

// The import file's name on disk: NomeArquivoGerado with every character that a file name
// cannot hold (folder separators among them) replaced by "_".
std::string NomeArquivoImportacao(std::string_view nomeArquivoGerado);

// Unscrambles an import file and extracts every member into `pasta`; returns the members'
// names in archive order. Each member's bytes are checked against the CRC the archive keeps:
// a member whose data are damaged or altered is named in the Falha, and nothing of it is
// written. An empty file, one that is no archive of the format and an archive without a member
// are refused as no import file.
std::vector<std::string> ExtraiArquivoImportacao(const std::filesystem::path& arquivo,
                                                 const std::filesystem::path& pasta);

}  // namespace quenvara
