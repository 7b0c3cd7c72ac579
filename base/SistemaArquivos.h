// File-system services of the platform: names as text, unique and atomic files, the program's
// folder, and failure texts that name the file.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/Falha.h"

namespace quenvara {

// A path as cp1252 text (for messages and for names stored in archives), and back.
std::string TextoDoCaminho(const std::filesystem::path& caminho);
std::filesystem::path CaminhoDoTexto(std::string_view texto);

// The reason of a system error in the user's words (cp1252).
std::string DescricaoErro(std::error_code erro);

// A file that could not be created, opened, read, written or replaced: the Falha
// "Não foi possível <acao> o arquivo "<file>": <reason>", which also keeps its parts.
class FalhaArquivo : public Falha {
  public:
    FalhaArquivo(std::string_view acao, std::filesystem::path caminho, std::error_code erro,
                 std::string_view complemento = {});

    const std::string& Acao() const { return acao_; }
    const std::filesystem::path& Caminho() const { return caminho_; }
    std::error_code Erro() const { return erro_; }

  private:
    std::string acao_;
    std::filesystem::path caminho_;
    std::error_code erro_;
};

// Raises the FalhaArquivo "Não foi possível <acao> o arquivo "<file>": <reason>".
[[noreturn]] void LancaFalhaArquivo(std::string_view acao, const std::filesystem::path& caminho,
                                    std::error_code erro);

// Runs `trabalho`, which works on files of the program's own (temporary ones) to make the file
// `nome`. A file failure on the way is told as a failure of `nome`, the file the user knows,
// with its reason; when it happened in the system's temporary folder, that folder is named too.
template <typename Trabalho>
decltype(auto) FalhasEmNomeDe(const std::filesystem::path& nome, Trabalho&& trabalho);

namespace detalhe {
[[noreturn]] void LancaFalhaEmNomeDe(const std::filesystem::path& nome, const FalhaArquivo& falha);
}

template <typename Trabalho>
decltype(auto) FalhasEmNomeDe(const std::filesystem::path& nome, Trabalho&& trabalho) {
    try {
        return std::forward<Trabalho>(trabalho)();
    } catch (const FalhaArquivo& falha) {
        detalhe::LancaFalhaEmNomeDe(nome, falha);
    }
}

// Creates, shared with nobody, a new empty file in `pasta` whose name starts with `prefixo`
// and returns its path.
std::filesystem::path CriaArquivoUnico(const std::filesystem::path& pasta,
                                       std::string_view prefixo);

// Creates a new private folder in the system's temporary folder (prefix `prefixo`).
std::filesystem::path CriaPastaTemporaria(std::string_view prefixo);

// Puts the complete file `novo` in the place of `destino` in one step: `destino` is either the
// old file or the new one, never a mixture or nothing. When the two are on different file
// systems the file is first copied beside `destino`, made durable, then renamed.
void SubstituiArquivo(const std::filesystem::path& novo, const std::filesystem::path& destino);

// Holds a lock that other programs (and other copies of this one) take through the same file
// `caminho`: while one holds it, the others wait. The lock file exists only while it is held;
// a program that ends without releasing it releases it all the same.
class TravaExclusiva {
  public:
    // Waits for the lock, at most `espera`; a Falha naming `nomeVisivel` (the file the lock
    // guards) when it cannot be had.
    TravaExclusiva(const std::filesystem::path& caminho, const std::filesystem::path& nomeVisivel,
                   std::chrono::milliseconds espera = std::chrono::seconds(30));
    ~TravaExclusiva();
    TravaExclusiva(const TravaExclusiva&) = delete;
    TravaExclusiva& operator=(const TravaExclusiva&) = delete;

  private:
    std::filesystem::path caminho_;
#ifdef _WIN32
    void* arquivo_ = nullptr;
#else
    int arquivo_ = -1;
#endif
};

// Deletes a file; a failure is ignored.
void RemoveSemFalha(const std::filesystem::path& caminho) noexcept;

// Removes a folder and everything in it; a failure is ignored.
void RemovePastaSemFalha(const std::filesystem::path& caminho) noexcept;

// The entry of `pasta` whose name equals `nome` with letter case ignored, as the Windows file
// system matches names; the exact name is preferred.
std::optional<std::filesystem::path> BuscaIgnorandoCaixa(const std::filesystem::path& pasta,
                                                         std::string_view nome);

// The folder holding the running program's file.
std::filesystem::path PastaDoPrograma();

}  // namespace quenvara
