// The lines of a record file split into fields, a batch at a time, so that reading and
// splitting can run ahead on a thread of their own while the records are checked.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Arquivo.h"
#include "base/Campos.h"
#include "validation/DivisorCampos.h"
#include "validation/LeitorLinhas.h"

namespace quenvara {

// The 24 fields of a line, trimmed and cut to their widths.
struct CamposLinha {
    std::array<std::string_view, kCamposLinha> campo;
    // False when no field of the line held an apostrophe (see DivisorCampos::TemApostrofo).
    bool temApostrofo = false;
};

// Lines read one after the other, with the fields of each. Aligned to a cache line: one batch
// is filled on one processor while the one before is read on the other.
class alignas(64) LoteLinhas {
  public:
    struct Linha {
        std::int64_t numero;      // from 1, counting every line of the file
        std::int64_t bytesLidos;  // bytes of the file consumed with this line
        std::uint32_t qtdCampos;  // fields found, up to 24
        bool temApostrofo;
    };

    static constexpr std::size_t kLinhasPorLote = 2048;

    // Empties the batch, readying its space for the fields of lines split by `divisor`.
    void Limpa(const DivisorCampos& divisor);
    bool Cheio() const { return linhas_.size() == kLinhasPorLote; }
    // Where `divisor` is to put the fields of the next line (see DivisorCampos::Inicia).
    char* EspacoProximaLinha() { return texto_.data() + linhas_.size() * espacoLinha_; }
    // Adds the line whose fields `divisor` has just put in EspacoProximaLinha().
    void Acrescenta(const Linha& linha, const DivisorCampos& divisor);

    std::size_t Tamanho() const { return linhas_.size(); }
    const Linha& operator[](std::size_t indice) const { return linhas_[indice]; }
    // The fields of line `indice`, which has all 24.
    void Campos(std::size_t indice, CamposLinha& campos) const;

    // What stopped the reading after the last line of this batch (a read failure), if anything.
    std::exception_ptr falha;
    // No line comes after this batch.
    bool ultimo = false;

  private:
    std::vector<Linha> linhas_;
    // Each line has a space of espacoLinha_ bytes in texto_, with each field at the same place
    // as in the splitter's, and its fields' sizes in tamanhos_.
    std::vector<char> texto_;
    std::vector<std::uint8_t> tamanhos_;
    std::array<std::size_t, kCamposLinha> inicio_{};
    std::size_t espacoLinha_ = 0;
};

// Reads the lines of an open file and splits them, filling one batch at a time.
class DivisorLotes {
  public:
    explicit DivisorLotes(Arquivo& arquivo);

    // Fills `lote` with the next lines. A read failure ends the batch with the lines before it
    // and is kept in `lote.falha`; the batch that holds the last line is marked `ultimo`.
    void Preenche(LoteLinhas& lote);

    LeitorLinhas& Leitor() { return leitor_; }

  private:
    LeitorLinhas leitor_;
    DivisorCampos divisor_;
    std::int64_t linhasLidas_ = 0;
};

// Gives the batches of a DivisorLotes in order, filled ahead on a thread of its own. The batches
// in flight are few and reused, so memory stays bounded however large the file is.
class LeituraAntecipada {
  public:
    explicit LeituraAntecipada(DivisorLotes& divisor, std::size_t qtdLotes = 4);
    // Stops the reading thread, also midway through the file.
    ~LeituraAntecipada();
    LeituraAntecipada(const LeituraAntecipada&) = delete;
    LeituraAntecipada& operator=(const LeituraAntecipada&) = delete;

    // The next batch, waiting for it when needed; valid until the next call. After the batch
    // marked `ultimo` there is none.
    const LoteLinhas& Proximo();

  private:
    void Le();

    DivisorLotes& divisor_;
    std::vector<std::unique_ptr<LoteLinhas>> lotes_;  // used in turn, as a ring
    std::mutex mutex_;
    std::condition_variable mudou_;
    // Counts of batches since the start; batch n lives in lotes_[n % size].
    std::uint64_t preenchidos_ = 0;  // filled by the reading thread
    std::uint64_t entregues_ = 0;    // given by Proximo
    std::uint64_t liberados_ = 0;    // given back: all given but the one last given
    bool parar_ = false;
    std::thread leitor_;
};

}  // namespace quenvara
