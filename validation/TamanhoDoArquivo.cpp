/*
 * Looks a path up exactly as written and, when that finds nothing, searches its folder ignoring
 * letter case and examines the match the same way.
 */
#include "validation/TamanhoDoArquivo.h"

#include "base/SistemaArquivos.h"

namespace quenvara {

namespace fs = std::filesystem;

namespace {

// The path as it stands, when something is there.
std::optional<ArquivoLocalizado> Examina(const fs::path& caminho) {
    std::error_code erro;
    const fs::file_status estado = fs::status(caminho, erro);
    // A status that cannot be read counts as nothing there, which sends LocalizaArquivo on to the
    // search.
    if (erro || !fs::exists(estado)) return std::nullopt;
    ArquivoLocalizado achado{caminho, fs::is_directory(estado), fs::is_regular_file(estado), 0};
    if (achado.comum) {
        const std::uintmax_t tamanho = fs::file_size(caminho, erro);
        // If the size cannot be read it stays 0, yet the file still counts as found.
        if (!erro) achado.tamanho = static_cast<std::int64_t>(tamanho);
    }
    return achado;
}

}  // namespace

std::optional<ArquivoLocalizado> LocalizaArquivo(const fs::path& NomeArquivo) {
    if (NomeArquivo.empty()) return std::nullopt;
    if (auto achado = Examina(NomeArquivo)) return achado;
    // A path ending in a separator leaves no name to search for.
    if (!NomeArquivo.has_filename()) return std::nullopt;
    const fs::path pasta =
        NomeArquivo.has_parent_path() ? NomeArquivo.parent_path() : fs::path(".");
    const std::optional<fs::path> outro =
        BuscaIgnorandoCaixa(pasta, TextoDoCaminho(NomeArquivo.filename()));
    if (!outro) return std::nullopt;
    return Examina(*outro);
}

std::int64_t TamanhoDoArquivo(const fs::path& NomeArquivo) {
    const std::optional<ArquivoLocalizado> achado = LocalizaArquivo(NomeArquivo);
    return achado ? achado->tamanho : 0;
}

}  // namespace quenvara
