// The fields of a line, separated by ";":
// - spaces, carriage returns and line feeds before a field are skipped (nothing else is);
// - a field runs to the end of the line or, while no quote is open, to a ";", a carriage
//   return or a line feed; a character of code 0 counts as the end of the line;
// - an apostrophe or a double quote closes the quote it opened and otherwise (re)opens one;
//   the marks stay in the field, and the quote state carries over the whole line;
// - empty fields are not kept, so two ";" in a row or a field of spaces yield no field.
// The line is fed in pieces, and only what the record's cells need is kept: of each of the
// first fields, its first bytes after the trimming of codes 0 to 32. Memory stays bounded
// however long the line is, and nothing is allocated per line. (The tests hold the rule also
// written step by step, tests/apoio/SeparaCampos.h.)
// Once all the fields are complete, the rest of the line is only looked at for data it would
// lose (DadosIgnorados): a byte above 32 other than ";" after the last field, or after a
// character of code 0.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "base/LinhasIgnoradas.h"

namespace quenvara {

class DivisorCampos {
  public:
    // `larguras[i]`: how many bytes of field i to keep. Once as many fields as there are widths
    // are complete, the rest of the line is ignored.
    explicit DivisorCampos(std::span<const int> larguras);
    DivisorCampos(const DivisorCampos&) = delete;
    DivisorCampos& operator=(const DivisorCampos&) = delete;

    // Starts a new line. Its fields are kept in `espaco`, when given, which must hold
    // TamanhoEspaco() bytes and outlive the line; else in the splitter's own space.
    void Inicia(char* espaco = nullptr);
    // The next bytes of the line.
    void Alimenta(std::string_view pedaco);
    // The line has ended.
    void Termina();

    // True when nothing more of this line can change the fields: all wanted fields are
    // complete, or a character of code 0 ended the line.
    bool Concluido() const { return estado_ == Estado::Concluido; }
    // True when, moreover, nothing more of it can change Ignorados.
    bool Decidido() const { return Concluido() && procura_ == Procura::Nada; }
    // Of a line with all the fields: where, in what was fed of it, it held data after them.
    DadosIgnorados Ignorados() const { return ignorados_; }

    // Fields found, up to the number of widths.
    std::size_t QtdCampos() const { return qtdCampos_; }
    // Field `indice` trimmed (codes 0 to 32 at both ends) and cut to its width.
    std::string_view Campo(std::size_t indice) const {
        return {espaco_ + inicio_[indice], tamanho_[indice]};
    }
    // The space the fields of a line take: the sum of the widths. Field `indice` starts at
    // InicioCampo(indice) in it.
    std::size_t TamanhoEspaco() const { return buffer_.size(); }
    std::size_t InicioCampo(std::size_t indice) const { return inicio_[indice]; }
    // The field (from 0) whose kept bytes hold the byte at `posicao` among the bytes fed for
    // this line (from 0); -1 when none does.
    int CampoNaPosicao(std::size_t posicao) const;

    // False when no field of the line held an apostrophe, so that none of the kept bytes is
    // one (true may come from an apostrophe beyond a field's width).
    bool TemApostrofo() const { return apostrofo_; }

  private:
    enum class Estado { EntreCampos, NoCampo, Concluido };
    // What is looked for after the fields: data before a code 0, data after it, or nothing.
    enum class Procura { Nada, AntesDoZero, DepoisDoZero };

    // `origem`: where `inicio` stands among the bytes fed for the line.
    const char* AlimentaEntrePontosEVirgulas(const char* inicio, const char* fim,
                                             std::size_t origem);
    // The bytes after the fields, until data is found.
    void ProcuraDados(const char* p, const char* fim);

    std::vector<std::size_t> largura_;
    std::vector<std::size_t> inicio_;
    std::vector<std::size_t> tamanho_;
    std::vector<std::size_t> fonte_;  // where each field's kept bytes stand in the line
    std::vector<char> buffer_;
    char* espaco_ = nullptr;  // where the current line's fields go

    Estado estado_ = Estado::EntreCampos;
    char aspa_ = 0;  // the mark that opened the current quote; 0 when none is open
    std::size_t qtdCampos_ = 0;
    // Whether a byte above code 32 came after the kept bytes of the current field.
    bool restoNaoBranco_ = false;
    bool apostrofo_ = false;
    std::size_t alimentados_ = 0;  // bytes of the line fed so far
    Procura procura_ = Procura::Nada;
    DadosIgnorados ignorados_ = DadosIgnorados::Nenhum;
};

}  // namespace quenvara
