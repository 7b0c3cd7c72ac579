// What the commands that check a record file share: the working session over the lists the
// command names, and opening the record file as the desktop program's "Abrir" does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "archive/ZLIBArchive.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Opcoes.h"
#include "session/Sessao.h"

namespace quenvara::cli {

// The option of every command that loads the lists.
inline constexpr Opcao kOpcaoListas = {.nome = "--listas", .argumento = "<Listas.lst>"};

// Runs `trabalho`; a failure of the archive component is raised again as a Falha that names
// `arquivo`, the file it concerns, before the component's text ("Listas.lst: The archive file
// appears to be corrupted").
template <typename Trabalho>
decltype(auto) NomeiaFalhaDoPacote(const std::filesystem::path& arquivo, Trabalho&& trabalho) {
    try {
        return std::forward<Trabalho>(trabalho)();
    } catch (const ArchiveFailure& falha) {
        throw Falha(TextoDoCaminho(arquivo) + ": " + falha.Texto());
    }
}

// A path given on the command line (UTF-8, as ArgumentosUtf8 gives it).
std::filesystem::path CaminhoArgumento(const std::string& argumento);

// The lists a command uses: those of --listas, or the "Listas.lst" beside the program.
std::filesystem::path CaminhoListas(const Opcoes& opcoes);

// A session over the command's lists, which it loads: when "Listas.lst" is missing the user is
// told and nothing is returned. A damaged archive is raised as a Falha that names the file.
class SessaoCli {
  public:
    SessaoCli(const Opcoes& opcoes, bool pararEmLinhaCurta = false);

    // False when the lists file is missing (the user was told).
    bool ListasCarregadas() const { return listasCarregadas_; }

    // Loads and checks the record file as "&Abrir" does; false when it could not be loaded
    // (the reason is on stderr).
    bool AbreArquivo(const std::filesystem::path& arquivo, const OpcoesCarga& opcoes = {});

    // Saves the lists (Sessao::SalvaLista), a failure of the archive naming the file.
    void SalvaLista();

    Sessao& operator*() { return sessao_; }
    Sessao* operator->() { return &sessao_; }

  private:
    InteracaoTerminal interacao_;
    Sessao sessao_;
    bool listasCarregadas_ = false;
};

}  // namespace quenvara::cli
