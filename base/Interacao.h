// The seam through which core work talks to the user. The core never shows anything itself:
// the desktop answers with real dialogs, the command-line program with flags and stderr, the
// tests with scripted answers. All texts are cp1252.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quenvara {

class Interacao {
  public:
    virtual ~Interacao() = default;

    // A plain message: captioned with the application title, one OK button, no icon.
    virtual void Mensagem(std::string_view texto) = 0;

    // A Yes/No question with its own caption and no icon; true when the answer is Yes.
    virtual bool Pergunta(std::string_view legenda, std::string_view texto) = 0;

    // A file load begins: `rotulo` says what is being done ("Validando Arquivo..."), and the
    // progress stands at 0.
    virtual void InicioCarga(std::string_view rotulo) = 0;

    // Progress of the load: the percentage done (0 to 100) and the record count so far.
    // Called often; an implementation that repaints throttles by time.
    virtual void ProgressoCarga(int percentual, std::int64_t qtdRegistros) = 0;

    // The load is over (or abandoned): nothing more is said of it.
    virtual void FimCarga() = 0;

    // Asks for a folder, with `instrucao` as the instruction text; empty when cancelled.
    virtual std::optional<std::filesystem::path> EscolhePasta(std::string_view instrucao) = 0;
};

// A conversation with nobody, for work done where no user is to be asked: messages and the
// load's display go nowhere, every question gets `resposta`, no folder is chosen.
class InteracaoMuda : public Interacao {
  public:
    explicit InteracaoMuda(bool resposta) : resposta_(resposta) {}

    void Mensagem(std::string_view) override {}
    bool Pergunta(std::string_view, std::string_view) override { return resposta_; }
    void InicioCarga(std::string_view) override {}
    void ProgressoCarga(int, std::int64_t) override {}
    void FimCarga() override {}
    std::optional<std::filesystem::path> EscolhePasta(std::string_view) override {
        return std::nullopt;
    }

  private:
    bool resposta_;
};

}  // namespace quenvara
