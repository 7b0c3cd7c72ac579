// The lines of a record file read and split a batch at a time, and what the checks made of each
// batch, so that batches can be read, split and checked on two threads and still be taken in
// file order.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Arquivo.h"
#include "base/Campos.h"
#include "base/LinhasIgnoradas.h"
#include "base/TabelaErros.h"
#include "base/TabelaRegistros.h"
#include "validation/DivisorCampos.h"
#include "validation/LeitorLinhas.h"
#include "validation/MascarasBloco.h"

namespace quenvara {

// The 24 fields of a line, trimmed and cut to their widths.
struct CamposLinha {
    std::array<std::string_view, kCamposLinha> campo;
    // False when no field of the line held an apostrophe (see DivisorCampos::TemApostrofo).
    bool temApostrofo = false;
};

// Lines read one after the other, as the file has them (the batch's own copy of the bytes),
// with where the fields of each stand in them: the fields are views of the file's bytes, never
// copied. Aligned to a cache line: batches are filled and checked on two processors.
class alignas(64) LoteLinhas {
  public:
    struct Linha {
        std::int64_t numero;      // from 1, counting every line of the file
        std::int64_t bytesLidos;  // bytes of the file consumed with this line
        std::uint32_t qtdCampos;  // fields found, up to 24
        bool temApostrofo;
        // Of a line with all 24 fields: where it held data the fields do not.
        DadosIgnorados dadosIgnorados = DadosIgnorados::Nenhum;
    };

    // A "?" the reading wrote in place of a character, in field `campo` (from 0) of line
    // `linha` of the batch as kept (trimmed and cut to its width).
    struct Substituicao {
        std::uint32_t linha;
        std::uint8_t campo;
    };

    // Bytes of the file a batch holds at most, and its lines at most (lines of fewer than 32
    // bytes on average leave the rest for the next batch).
    static constexpr std::size_t kCapacidadeTexto = std::size_t{512} << 10;
    static constexpr std::size_t kMaximoLinhas = kCapacidadeTexto / 32;

    LoteLinhas();
    LoteLinhas(const LoteLinhas&) = delete;
    LoteLinhas& operator=(const LoteLinhas&) = delete;

    std::size_t Tamanho() const { return linhas_.size(); }
    const Linha& operator[](std::size_t indice) const { return linhas_[indice]; }
    // The fields of line `indice`, which has all 24; valid until the batch is filled again.
    void Campos(std::size_t indice, CamposLinha& campos) const;
    // Field `campo` (from 0) of line `indice`, which has all 24 (or more than `campo` fields).
    std::string_view Campo(std::size_t indice, std::size_t campo) const {
        const std::size_t k = indice * kCamposLinha + campo;
        return {texto_.get() + inicios_[k], tamanhos_[k]};
    }
    // A fingerprint of line `indice`, to tell a line met again unchanged from a changed one
    // (RespostasLinhasCurtas); worked out on request only, for the lines without all fields.
    // Of a line the batch holds whole, a hash of its bytes, its line end and its carriage
    // returns aside (which never belong to a line, LeitorLinhas.h). Of a line longer than a
    // batch, read by pieces and never held whole, a hash of its field count and of its fields as
    // kept (trimmed and cut to their widths): a change beyond a field's width goes unseen there.
    std::uint64_t Impressao(std::size_t indice) const;

    // The number of the batch's first record: one more than the records of the lines before.
    std::int64_t primeiroRegistro = 1;
    // What stopped the reading after the last line of this batch (a read failure), if anything.
    std::exception_ptr falha;
    // No line comes after this batch.
    bool ultimo = false;
    // The "?" written in place of characters that stand in a field of a line as kept, in
    // file order (those in bytes that no field keeps are not here).
    std::vector<Substituicao> substituicoes;

    // What the checks made of the batch: the error rows of its records (numbered as in the
    // file), the records written into the record table when it keeps them (in order, not rows
    // yet), and what kept the checks from finishing, if anything.
    TabelaErros erros;
    std::vector<TabelaRegistros::Gravado> gravados;
    std::exception_ptr falhaConferencia;

  private:
    friend class DivisorLotes;

    // Empties the batch for new lines.
    void Limpa();
    // Room for the fields of one more line; false when the batch holds kMaximoLinhas lines.
    bool CabeLinha();

    // The bytes: kCapacidadeTexto of the file, a margin that the comparison of 64 bytes at a
    // time may read past the end, then the space where a line too long for a batch keeps the
    // fields it needs (DivisorCampos).
    std::unique_ptr<char[]> texto_;
    std::vector<Linha> linhas_;
    // Where the 24 fields of line i stand in texto_: from 24 * i on.
    std::unique_ptr<std::uint32_t[]> inicios_;
    std::unique_ptr<std::uint8_t[]> tamanhos_;
    // Where texto_ begins, counted as the lines' bytesLidos are: the lines stand one after the
    // other from texto_'s start, line i ending (its line feed included) at bytesLidos -
    // inicioTexto_.
    std::int64_t inicioTexto_ = 0;
    // The batch holds one line longer than a batch, of which only the fields were kept.
    bool linhaLonga_ = false;
};

// Reads the lines of an open file and splits them, filling one batch at a time. Batches are
// filled in file order, one at a time, but not necessarily on the same thread.
class DivisorLotes {
  public:
    explicit DivisorLotes(Arquivo& arquivo,
                          InstrucoesMascaras instrucoes = InstrucoesDoProcessador(),
                          std::size_t tamanhoBlocoLeitura = LeitorLinhas::kTamanhoBloco);

    // Fills `lote` with the next lines. A read failure ends the batch with the lines before it
    // and is kept in `lote.falha`; the batch that holds the last line is marked `ultimo`.
    void Preenche(LoteLinhas& lote);

    LeitorLinhas& Leitor() { return leitor_; }

  private:
    // Splits the whole lines of `texto` (`tamanho` bytes, the first of them `inicio` bytes into
    // the file) into the batch; returns the bytes taken: fewer when the batch is full of lines
    // or a line begins with code 26, which ends the file.
    // `inicioConvertido`: where the text begins among the bytes the reading gives.
    std::size_t Divide(LoteLinhas& lote, char* texto, std::size_t tamanho, std::int64_t inicio,
                       std::int64_t inicioConvertido);
    // One line longer than a batch, read by pieces.
    void LinhaLonga(LoteLinhas& lote);
    // Takes from the reading the places of the "?" it wrote in place of characters.
    void TomaSubstituicoes();
    // Forgets those that stand before `posicao` (as LeitorLinhas::PosicaoConvertida counts).
    void DescartaSubstituicoes(std::int64_t posicao);

    LeitorLinhas leitor_;
    DivisorCampos divisor_;
    InstrucoesMascaras instrucoes_;
    std::int64_t linhasLidas_ = 0;
    std::int64_t registros_ = 0;  // lines with all fields before the next batch
    // Whole lines read but not yet split (a batch full of lines), for the next batch.
    std::vector<char> sobra_;
    // Where the "?" written in place of characters stand in the converted text, in order, of
    // those not yet placed in a batch's line.
    std::vector<std::int64_t> substituicoes_;
    std::size_t primeiraSubstituicao_ = 0;
    // Those of the text being split, as places in it (or among the bytes fed of a long line).
    std::vector<std::size_t> relativas_;
    bool acabou_ = false;  // a line began with code 26
};

}  // namespace quenvara
