// Reading the bytes of a record file as code page 1252, whichever of the encodings it was saved
// in.
//
// A record file that starts with the byte order mark of UTF-16 (FF FE, little endian; FE FF,
// big endian) is UTF-16: given converted (ConverteUtf16EmCp1252) as a UTF-8 file is, the mark
// dropped, "?" for each character without a cp1252 byte and for each ill-formed unit.
//
// A record file is UTF-8 when it starts with the byte order mark (EF BB BF), or when it holds
// at least one byte of 0x80 or above and all of it is well-formed UTF-8 (ConversaoUtf8.h);
// otherwise it is Windows-1252 and its bytes are given as they are. A UTF-8 file is given
// converted (ConverteUtf8EmCp1252): the mark dropped, each character as its cp1252 byte, "?"
// for each character without one and, in a file with the mark, for each ill-formed part.
//
// Bytes below 0x80 read the same either way, so nothing is decided before the first byte of
// 0x80 or above. There the rest of the file is read ahead, to its end or to its first
// ill-formed byte, and the reading goes back to where it was: a Windows-1252 file with accents
// is decided at once at its first accent, and a file of plain ASCII is never read twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Arquivo.h"

namespace quenvara {

enum class CodificacaoArquivo {
    Windows1252,
    Utf8,
    Utf16LE,
    Utf16BE,
};

// The name the user reads: "Windows-1252", "UTF-8", "UTF-16LE" or "UTF-16BE".
const char* NomeCodificacao(CodificacaoArquivo codificacao);

class LeituraCodificada {
  public:
    // Reads `arquivo` from where it stands (its start).
    explicit LeituraCodificada(Arquivo& arquivo) : arquivo_(arquivo) {}

    // The next bytes of the file as cp1252 into `destino`: at most `capacidade`, at least one
    // while the file has any left; 0 at its end. Read failures are raised as Arquivo::Le raises
    // them.
    std::size_t Le(char* destino, std::size_t capacidade);

    // Reads what is left of the file without giving it, so that Codificacao and Substituidos
    // speak of the whole file (nothing to read in a file found to be Windows-1252).
    void Conclui();

    // Utf8 once the file has been found to be UTF-8; Windows1252 before that (nothing read
    // but bytes below 0x80) and for a file found to be Windows-1252; a UTF-16 file's from its
    // first bytes on.
    CodificacaoArquivo Codificacao() const {
        switch (modo_) {
            case Modo::Utf8:
                return CodificacaoArquivo::Utf8;
            case Modo::Utf16LE:
                return CodificacaoArquivo::Utf16LE;
            case Modo::Utf16BE:
                return CodificacaoArquivo::Utf16BE;
            default:
                return CodificacaoArquivo::Windows1252;
        }
    }
    // The "?" written in place of characters so far.
    std::int64_t Substituidos() const { return substituidos_; }
    // Where each "?" written in place of a character stands among the bytes given (counted
    // from the first one given, from 0), in order: appended to `destino` and forgotten here.
    // Those written by Conclui are not kept.
    void TomaSubstituicoes(std::vector<std::int64_t>& destino);
    // Bytes taken from the file so far (what was read ahead to decide is not counted).
    std::int64_t BytesDoArquivo() const { return bytesDoArquivo_; }
    // Bytes of the file that the bytes given so far stand for: as many as were given, in a
    // Windows-1252 file; the mark and the bytes of every character given, in a UTF-8 or UTF-16
    // one.
    std::int64_t BytesEntregues() const { return bytesEntregues_; }

  private:
    enum class Modo {
        Inicio,      // nothing read yet: the mark is to be looked for
        Indefinido,  // only bytes below 0x80 so far
        Windows1252,
        Utf8,
        Utf16LE,
        Utf16BE,
    };

    std::size_t LeDoArquivo(char* destino, std::size_t tamanho);
    // A mark at the start of the file (UTF-8 or UTF-16); the bytes read that are not it wait in
    // pendentes_.
    void ProcuraMarca();
    // Turns `tamanho` bytes just taken from the file into cp1252 in place; how many there are
    // now. An unfinished character at the end is moved to pendentes_ (unless `final`: no byte
    // follows).
    std::size_t Trata(char* bytes, std::size_t tamanho, bool final);
    // Decides the encoding at the first byte of 0x80 or above: `resto` holds the bytes from
    // it, the file the bytes after them.
    void Decide(const char* resto, std::size_t tamanho);
    // The "?" it writes are `antes` bytes after where the bytes being made begin.
    std::size_t Converte(char* bytes, std::size_t tamanho, bool final, std::size_t antes);
    // The waiting bytes with enough of the file after them to finish them, into saida_.
    void TrataPendentes();
    std::size_t Entrega(char* destino, std::size_t capacidade);

    Arquivo& arquivo_;
    Modo modo_ = Modo::Inicio;
    std::int64_t substituidos_ = 0;
    std::int64_t bytesDoArquivo_ = 0;
    std::int64_t bytesEntregues_ = 0;
    // Bytes given so far; where the "?" written in place of characters stand among them, and
    // whether they are still kept.
    std::int64_t bytesDados_ = 0;
    std::vector<std::int64_t> posicoes_;
    std::vector<std::size_t> relativas_;
    bool guardaPosicoes_ = true;
    // Bytes of the file not yet turned into cp1252: an unfinished character at the end of what
    // was read, or the start of the file that was not the mark.
    char pendentes_[4] = {};
    std::size_t qtdPendentes_ = 0;
    // Bytes turned into cp1252 that did not fit where they were asked for, and the bytes of
    // the file they stand for.
    char saida_[4] = {};
    std::size_t qtdSaida_ = 0;
    std::size_t bytesSaida_ = 0;
};

}  // namespace quenvara
