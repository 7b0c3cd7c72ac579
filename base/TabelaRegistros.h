// The record table: what the record grid shows. Row 0 is the header, rows 1 to N hold the N
// records in file order (row r is record r), and one empty row always follows the last record,
// so the table has N + 2 rows. A row has 26 cells: column 0 the record number, 1 to 24 the
// fields, 25 the status "Sim" or "Não".
//
// A record is stored once it is complete; its cells are packed one after another in large
// blocks, so a million records take little more than their text.
//
// Records may also be written by several threads at once, each through a Gravador of its own,
// and become rows later, on one thread and in row order (the loading checks records on two
// threads and keeps them in file order).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ArenaTextos.h"
#include "base/Campos.h"
#include "base/VetorSegmentado.h"

namespace quenvara {

using CelulasRegistro = std::array<std::string, kColunasRegistro>;
// The 26 cells of a record as views of texts held elsewhere.
using VistasRegistro = std::array<std::string_view, kColunasRegistro>;

class TabelaRegistros {
  public:
    // Rows including the header and the trailing empty row: N + 2.
    std::int64_t QtdLinhas() const { return static_cast<std::int64_t>(linhas_.size()) + 2; }

    // Records held: N.
    std::int64_t QtdRegistros() const { return static_cast<std::int64_t>(linhas_.size()); }

    // The text of a cell. Row 0 gives the header, the trailing empty row and any cell outside
    // the table give the empty text.
    std::string_view Celula(int coluna, std::int64_t linha) const;

    // The 26 cells of a row at once, as Celula gives them one by one (cheaper than 26 calls).
    VistasRegistro Celulas(std::int64_t linha) const;

    // True when the row's status cell is exactly "Não".
    bool Faltoso(std::int64_t linha) const { return Celula(kColunaStatus, linha) == kStatusNao; }

    // Writes a complete record into the trailing empty row; a new empty row follows it.
    void Adiciona(const CelulasRegistro& celulas);
    void Adiciona(const VistasRegistro& celulas);

    // Where one thread writes records that are not rows yet. Good until the table is emptied.
    class Gravador {
      private:
        friend class TabelaRegistros;
        ArenaTextos::Cursor cursor_;
    };
    using Gravado = ArenaTextos::Posicao;
    // Writes a complete record through `gravador`, while other threads may write through
    // theirs; it is no row until AcrescentaGravado.
    Gravado Grava(Gravador& gravador, const VistasRegistro& celulas);
    // The record written at `gravado` (by any thread, handed over to this one) becomes the
    // trailing row; a new empty row follows it.
    void AcrescentaGravado(Gravado gravado) { linhas_.push_back(gravado); }

    // Back to the header and one empty row.
    void Limpa();

    // Bytes held by the stored records (for measurements).
    std::size_t BytesOcupados() const;

  private:
    ArenaTextos arena_;
    Gravador gravador_;  // for Adiciona
    VetorSegmentado<ArenaTextos::Posicao> linhas_;
};

}  // namespace quenvara
