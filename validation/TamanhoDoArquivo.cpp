#include "validation/TamanhoDoArquivo.h"

#include "app/SistemaArquivos.h"

namespace quenvara {

namespace fs = std::filesystem;

std::optional<fs::path> LocalizaArquivo(const fs::path& NomeArquivo) {
    std::error_code erro;
    if (NomeArquivo.empty()) return std::nullopt;
    if (fs::exists(NomeArquivo, erro)) return NomeArquivo;
    if (!NomeArquivo.has_filename()) return std::nullopt;
    const fs::path pasta =
        NomeArquivo.has_parent_path() ? NomeArquivo.parent_path() : fs::path(".");
    return BuscaIgnorandoCaixa(pasta, TextoDoCaminho(NomeArquivo.filename()));
}

std::int64_t TamanhoDoArquivo(const fs::path& NomeArquivo) {
    const std::optional<fs::path> caminho = LocalizaArquivo(NomeArquivo);
    if (!caminho) return 0;
    std::error_code erro;
    const std::uintmax_t tamanho = fs::file_size(*caminho, erro);
    if (erro) return 0;
    return static_cast<std::int64_t>(tamanho);
}

}  // namespace quenvara
