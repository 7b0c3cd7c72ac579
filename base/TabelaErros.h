// The error table: what the error grid shows. Row 0 is the header, rows 1 to E the error rows
// in the order the checks found them, and one empty row always follows, so the table has
// E + 2 rows. Columns: 0 the record number, 1 the message, 2 the error code.
//
// A row keeps its record number, its code and the value the check tested (which the message
// quotes for some codes); the message text is composed when asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ArenaTextos.h"

namespace quenvara {

class TabelaErros {
  public:
    std::int64_t QtdLinhas() const { return static_cast<std::int64_t>(linhas_.size()) + 2; }
    std::int64_t QtdErros() const { return static_cast<std::int64_t>(linhas_.size()); }

    // Writes an error row into the trailing empty row; a new empty row follows it.
    void Adiciona(std::int64_t registro, int codigo, std::string_view valor);

    // The cell's text as the error grid shows it; the header for row 0, the empty text for the
    // trailing empty row and outside the table.
    std::string Celula(int coluna, std::int64_t linha) const;

    // Parts of an error row (rows 1 to E).
    std::int64_t Registro(std::int64_t linha) const;
    int Codigo(std::int64_t linha) const;
    // The tested value the row keeps: for a code whose message quotes it, the text between the
    // message's first and last apostrophe; empty for the other codes and outside the table.
    std::string_view Valor(std::int64_t linha) const;
    // The value the check tested, whatever the code (for a code whose message does not quote
    // it, the record's cell it looked at, as the record table has it); empty outside the table.
    std::string_view ValorTestado(std::int64_t linha) const;
    std::string Mensagem(std::int64_t linha) const;
    // The same into `saida` (its old text replaced), which keeps its room from call to call.
    void Mensagem(std::int64_t linha, std::string& saida) const;

    void Limpa();

  private:
    struct Linha {
        std::int64_t registro = 0;
        std::int32_t codigo = 0;
        std::uint32_t tamanhoValor = 0;
        ArenaTextos::Posicao valor;
    };
    const Linha* Busca(std::int64_t linha) const;

    ArenaTextos valores_;
    std::vector<Linha> linhas_;
};

}  // namespace quenvara
