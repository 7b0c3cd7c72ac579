// The interaction of the command-line program: messages go to stderr (buffered: see Aviso),
// the short-line question is answered by a flag, and the folder is the one given on the
// command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Interacao.h"

namespace quenvara::cli {

class InteracaoTerminal : public Interacao {
  public:
    explicit InteracaoTerminal(bool pararEmLinhaCurta = false) : parar_(pararEmLinhaCurta) {}

    void Mensagem(std::string_view texto) override;
    bool Pergunta(std::string_view legenda, std::string_view texto) override;
    void InicioCarga(std::string_view) override {}
    void ProgressoCarga(int, std::int64_t) override {}
    void FimCarga() override {}
    std::optional<std::filesystem::path> EscolhePasta(std::string_view) override { return pasta_; }

    void DefinePasta(std::filesystem::path pasta) { pasta_ = std::move(pasta); }

  private:
    bool parar_;
    std::optional<std::filesystem::path> pasta_;
};

// A cp1252 text as the terminal shows it: UTF-8, each line break of the message ("\r", "\r\n")
// as a new line.
std::string TextoTerminal(std::string_view texto);
// The same, appended to `saida`.
void AcrescentaTextoTerminal(std::string& saida, std::string_view texto);

// Writes a line to stderr, through the one buffered stream of the notices (the messages and
// the questions' answers go there too).
void Aviso(std::string_view utf8);
// Writes out what the notices' stream holds: before the report on stdout, and at the end.
void DescarregaAvisos();

}  // namespace quenvara::cli
