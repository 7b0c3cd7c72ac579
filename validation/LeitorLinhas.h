// Reads a record file line by line in large blocks, handing each line over in pieces so that
// no line is ever copied or held whole, however long it is; or many whole lines at once, raw,
// for a caller that splits them itself.
//
// A line ends at a line feed or at a carriage return and line feed; a carriage return not
// followed by a line feed is dropped and the line goes on. A line end at the very end of the
// file makes no further line, and a character of code 26 where a line would begin ends the
// file.
//
// A file that ends before the size it had when the reading began was cut short by another
// program meanwhile; that is a read failure, not an early end.
//
// A UTF-8 file is read converted to cp1252 (LeituraCodificada): lines are always cp1252.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Arquivo.h"
#include "validation/LeituraCodificada.h"

namespace quenvara {

class LeitorLinhas {
  public:
    static constexpr std::size_t kTamanhoBloco = std::size_t{1} << 20;

    explicit LeitorLinhas(Arquivo& arquivo, std::size_t tamanhoBloco = kTamanhoBloco);

    // Moves to the next line (skipping what is left of the current one); false at the end of
    // the file. A read failure (the file cut short among them) is raised as a Falha naming the
    // file, also from Pedaco and PulaResto.
    bool ProximaLinha();

    // The next bytes of the current line, never empty; the empty view once the line has ended.
    // Valid until the next call.
    std::string_view Pedaco();

    // Skips what is left of the current line, its line end included.
    void PulaResto();

    // Whole lines at once: puts into `destino` (room for `capacidade` bytes) the bytes from the
    // start of the next line to the end of the last line feed among them, or to the end of the
    // file, raw (line ends and every carriage return included), and returns how many. Returns
    // 0 when no whole line fits: at the end of the file, or before a line longer than
    // `capacidade`, which ProximaLinha then begins, to be read by pieces. The caller looks for
    // a code 26 where a line begins. Not to be called in the middle of a line.
    std::size_t LeLinhas(char* destino, std::size_t capacidade);

    // Bytes of the file consumed so far; of a UTF-8 file, exact at the end of each read and
    // ahead by what the last read shrank in between.
    std::int64_t BytesLidos() const {
        return base_ + static_cast<std::int64_t>(pos_) + (leitura_.BytesEntregues() - entregues_);
    }

    // Bytes of the text as the lines are made of (cp1252, LeituraCodificada) taken so far:
    // where the next byte of a line stands in it, from 0. The bytes LeLinhas gave end there.
    std::int64_t PosicaoConvertida() const {
        return entregues_ - static_cast<std::int64_t>(fim_ - pos_);
    }
    // Where the piece Pedaco gave last begins, counted as PosicaoConvertida.
    std::int64_t InicioPedaco() const { return inicioPedaco_; }

    // The reading of the file's bytes: its encoding, the characters replaced so far.
    LeituraCodificada& Leitura() { return leitura_; }

  private:
    // True when a byte is waiting in the block, reading the next block when needed.
    bool TemByte();
    // The one place where bytes of the file are read, as cp1252 (LeituraCodificada): up to
    // `tamanho` of them into `destino`; 0 at the end of the file, which must not come before
    // its size at the start of the reading.
    std::size_t LeBytes(char* destino, std::size_t tamanho);

    Arquivo& arquivo_;
    LeituraCodificada leitura_;
    std::vector<char> bloco_;
    std::size_t pos_ = 0;
    std::size_t fim_ = 0;
    // Where the next line feed stands in the block (fim_ when there is none); valid while
    // it is not before pos_.
    std::size_t proximoLf_ = 0;
    bool lfValido_ = false;
    std::int64_t base_ = 0;       // file offset of the block's first byte
    std::int64_t entregues_ = 0;  // bytes given by leitura_
    std::int64_t inicioPedaco_ = 0;
    std::int64_t tamanhoInicial_ = 0;
    bool naLinha_ = false;
    bool acabou_ = false;
};

}  // namespace quenvara
