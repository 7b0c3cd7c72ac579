// File-system services of the platform: names as text, unique and atomic files, the program's
// folder, and failure texts that name the file.
#pragma once

#include <chrono>
#include <cstdint>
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
// "Não foi possível <acao> o arquivo "<file>": <reason>", which also keeps its parts. The
// reason is the system error's (DescricaoErro), or a text of its own.
class FalhaArquivo : public Falha {
  public:
    FalhaArquivo(std::string_view acao, std::filesystem::path caminho, std::error_code erro,
                 std::string_view complemento = {});
    FalhaArquivo(std::string_view acao, std::filesystem::path caminho, std::string motivo,
                 std::string_view complemento = {});

    const std::string& Acao() const { return acao_; }
    const std::filesystem::path& Caminho() const { return caminho_; }
    // The system error, when the reason is one.
    std::error_code Erro() const { return erro_; }
    // The reason, in the user's words (cp1252).
    const std::string& Motivo() const { return motivo_; }

  private:
    std::string acao_;
    std::filesystem::path caminho_;
    std::error_code erro_;
    std::string motivo_;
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
// (cp1252) and returns its path.
std::filesystem::path CriaArquivoUnico(const std::filesystem::path& pasta,
                                       std::string_view prefixo);

// Whether `nome` (cp1252) is one `CriaArquivoUnico` or `CriaPastaUnica` makes with `prefixo`:
// the prefix followed by ten small letters and digits.
bool NomeUnicoDe(std::string_view nome, std::string_view prefixo);

// Creates a new private folder in `pasta` whose name starts with `prefixo` (cp1252) and returns
// its path.
std::filesystem::path CriaPastaUnica(const std::filesystem::path& pasta, std::string_view prefixo);

// Creates a new private folder in the system's temporary folder (prefix `prefixo`).
std::filesystem::path CriaPastaTemporaria(std::string_view prefixo);

// The folder that holds `caminho` ("." for a bare name).
std::filesystem::path PastaDe(const std::filesystem::path& caminho);

// The file that a save to `destino` is to replace or create: `destino` itself when it is a
// regular file or nothing yet; when it is a symbolic link, the file the link leads to (links
// followed to the end), so that the link stays and what it points to gets the new content. A
// target that is neither (a folder, a pipe, a device, a socket) is refused with a FalhaArquivo
// naming `destino`: a save never puts a file in the place of something else. Every save of the
// program goes through this check.
std::filesystem::path DestinoDaGravacao(const std::filesystem::path& destino);

// Puts the complete file `novo` in the place of `destino` in one step: `destino` is either the
// old file or the new one, never a mixture or nothing. When the two are on different file
// systems the file is first copied beside `destino`, made durable, then renamed.
void SubstituiArquivo(const std::filesystem::path& novo, const std::filesystem::path& destino);

// A save of the file `destino` that leaves either the old file or the whole new one: the target
// is checked and links followed (DestinoDaGravacao), `grava` writes the new content into a new
// private file beside the file it will replace (its name starts with `prefixo`), which then
// takes its place (SubstituiArquivo). On any failure the private file goes and `destino` stays
// as it was.
template <typename Grava>
void GravaSubstituindo(const std::filesystem::path& destino, std::string_view prefixo,
                       Grava&& grava);

// True when `a` and `b` name one same existing file: the same path, another spelling of it, a
// link to it or a hard link (the file system's own identity of the file, not its name).
bool MesmoArquivo(const std::filesystem::path& a, const std::filesystem::path& b);

// What identifies a file's content on disk without reading it: the file (the file system's
// own identity, as MesmoArquivo compares it), its size and the time it was last written. Two
// stamps of one name that differ say that the file was written or replaced in between.
struct CarimboArquivo {
    std::uint64_t volume = 0;
    std::uint64_t identificador = 0;
    std::int64_t tamanho = 0;
    std::int64_t modificado = 0;  // in the system's own units (nanoseconds, or 100 ns on Windows)
    bool operator==(const CarimboArquivo&) const = default;
};

// The stamp of the file `caminho` names (links followed); nothing when there is no such file or
// it cannot be asked about.
std::optional<CarimboArquivo> CarimboDe(const std::filesystem::path& caminho);

// Makes `copia` hold what the file `original` holds now, leaving `original` as it is: a second
// name of the same file where the file system allows it (nothing copied, nothing to wait for),
// else a copy made durable. `copia` (checked and its link followed as every save's target,
// DestinoDaGravacao) is replaced in one step when it exists, and stays as it was on failure.
void GuardaCopia(const std::filesystem::path& original, const std::filesystem::path& copia);

// Holds a lock that other programs (and other copies of this one) take through the same file
// `caminho`: while one holds it, the others wait. The lock file exists only while it is held;
// a program that ends without releasing it releases it all the same (on POSIX systems its file
// may stay, and serves the next one, whoever that is among the users who may write the folder).
class TravaExclusiva {
  public:
    // Waits for the lock, at most `espera`. A Falha naming `nomeVisivel` (the file the lock
    // guards) when it cannot be had: when the folder cannot be written, the reason; when a lock
    // file is there but cannot be used (a folder, a link, a file another user keeps to
    // himself), or is still held when the wait ends, the lock file's name too.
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

template <typename Grava>
void GravaSubstituindo(const std::filesystem::path& destino, std::string_view prefixo,
                       Grava&& grava) {
    const std::filesystem::path real = DestinoDaGravacao(destino);
    const std::filesystem::path parcial = CriaArquivoUnico(PastaDe(real), prefixo);
    try {
        std::forward<Grava>(grava)(parcial);
        SubstituiArquivo(parcial, real);
    } catch (...) {
        RemoveSemFalha(parcial);
        throw;
    }
}

// The entry of `pasta` whose name equals `nome` with letter case ignored, as the Windows file
// system matches names; the exact name is preferred.
std::optional<std::filesystem::path> BuscaIgnorandoCaixa(const std::filesystem::path& pasta,
                                                         std::string_view nome);

// The folder holding the running program's file.
std::filesystem::path PastaDoPrograma();

}  // namespace quenvara
