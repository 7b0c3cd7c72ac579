// The record table: the records of the file in file order, record r in row r (rows 1 to N). A
// row has 26 cells: column 0 the record number, 1 to 24 the fields, 25 the status "Sim" or
// "Não". (How a grid shows them, with its header and empty last row, is the grid's affair.)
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
    // Records held: N.
    std::int64_t QtdRegistros() const { return static_cast<std::int64_t>(linhas_.size()); }

    // The text of a cell of rows 1 to N; any cell outside the table gives the empty text.
    std::string_view Celula(int coluna, std::int64_t linha) const;

    // The 26 cells of a row at once, as Celula gives them one by one (cheaper than 26 calls).
    VistasRegistro Celulas(std::int64_t linha) const;

    // True when the row's status cell is exactly "Não".
    bool Faltoso(std::int64_t linha) const { return Celula(kColunaStatus, linha) == kStatusNao; }

    // Appends a complete record as row N + 1.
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
    // last row.
    void AcrescentaGravado(Gravado gravado) { linhas_.push_back(gravado); }

    // Where row `linha` (1 to N) is stored, and the row made to show the record stored there:
    // a corrected record is stored anew and its row shows it (Substitui), and the record as it
    // was loaded, still stored, can be shown again (DefineGravado).
    Gravado GravadoDaLinha(std::int64_t linha) const {
        return linhas_[static_cast<std::size_t>(linha - 1)];
    }
    void DefineGravado(std::int64_t linha, Gravado gravado) {
        linhas_.Define(static_cast<std::size_t>(linha - 1), gravado);
    }
    // The cells of the record stored at `gravado`, as Celulas gives a row's.
    VistasRegistro CelulasDe(Gravado gravado) const;
    // Stores `celulas` as a record that no row shows yet (DefineGravado makes one show it);
    // stored until the table is emptied.
    Gravado Guarda(const VistasRegistro& celulas) { return Grava(gravador_, celulas); }

    // Back to no record.
    void Limpa();

    // Bytes held by the stored records (for measurements).
    std::size_t BytesOcupados() const;

  private:
    ArenaTextos arena_;
    Gravador gravador_;  // for Adiciona
    VetorSegmentado<ArenaTextos::Posicao> linhas_;
};

}  // namespace quenvara
