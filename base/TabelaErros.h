// The error table: the error rows in the order the checks found them (rows 1 to E). Columns:
// 0 the record number, 1 the message, 2 the error code. (How a grid shows them, with its header
// and empty last row, is the grid's affair.)
//
// A row keeps its record number, its code and the value the check tested (which the message
// quotes for some codes); the message text is composed when asked for.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ArenaTextos.h"

namespace quenvara {

class TabelaErros {
  public:
    std::int64_t QtdErros() const { return static_cast<std::int64_t>(linhas_.size()); }

    // Appends an error row as row E + 1.
    void Adiciona(std::int64_t registro, int codigo, std::string_view valor);

    // The cell's text (the record number and the code in decimal); the empty text outside the
    // table.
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

    // The rows of the records `registros` (ascending, each once) replaced by the rows of
    // `novas`, which are rows of those records only, in record order: each record's new rows
    // stand where its old ones stood, among the rows of the other records, which stay in their
    // order. One pass over the table, whatever the number of records.
    void SubstituiRegistros(std::span<const std::int64_t> registros, const TabelaErros& novas);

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
