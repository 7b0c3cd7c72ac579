// A file on disk, opened for one job, with every failure raised as a Falha whose text names
// the file in the user's words. The only place where the core touches file handles.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace quenvara {

class Arquivo {
  public:
    enum class Modo {
        // Read only; other programs may read the file but not write it while it is open.
        LeituraCompartilhada,
        // Create or empty the file and write it.
        Escrita,
        // Create a file that must not exist yet, for reading and writing, shared with nobody.
        CriacaoExclusiva,
    };

    Arquivo() = default;
    ~Arquivo();
    Arquivo(Arquivo&& outro) noexcept;
    Arquivo& operator=(Arquivo&& outro) noexcept;
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;

    // Opens or raises a Falha naming the file.
    static Arquivo Abre(const std::filesystem::path& caminho, Modo modo);
    // Opens; on failure returns a closed Arquivo and sets `erro`.
    static Arquivo TentaAbrir(const std::filesystem::path& caminho, Modo modo,
                              std::error_code& erro);

    bool Aberto() const { return arquivo_ != nullptr; }
    const std::filesystem::path& Caminho() const { return caminho_; }

    // Reads up to `tamanho` bytes; fewer only at the end of the file.
    std::size_t Le(void* destino, std::size_t tamanho);
    // Writes every byte or raises.
    void Escreve(const void* origem, std::size_t tamanho);
    void Escreve(std::string_view bytes) { Escreve(bytes.data(), bytes.size()); }

    std::int64_t Posicao();
    void Posiciona(std::int64_t posicao);
    std::int64_t Tamanho();

    // Makes what was written durable (flush and sync to the disk).
    void Descarrega();
    // Hands what was written so far to the system and, where it can, has the disk start writing
    // it without waiting: the Descarrega at the end of a large file then has less left to wait
    // for. A failure is left for Descarrega to meet.
    void IniciaDescarga();
    // Closes; a failure to write the last buffered bytes is raised.
    void Fecha();

  private:
    Arquivo(std::FILE* arquivo, std::filesystem::path caminho)
        : arquivo_(arquivo), caminho_(std::move(caminho)) {}

    [[noreturn]] void FalhaLeitura(std::error_code erro) const;
    [[noreturn]] void FalhaEscrita(std::error_code erro) const;

    std::FILE* arquivo_ = nullptr;
    std::filesystem::path caminho_;
};

}  // namespace quenvara
