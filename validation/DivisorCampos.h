// The fields of a line split as SeparaCampos splits them, but fed in pieces and keeping only
// what the record's cells need: of each of the first fields, its first bytes after the
// trimming of codes 0 to 32. Memory stays bounded however long the line is, and nothing is
// allocated per line.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace quenvara {

class DivisorCampos {
  public:
    // `larguras[i]`: how many bytes of field i to keep. Once as many fields as there are widths
    // are complete, the rest of the line is ignored.
    explicit DivisorCampos(std::span<const int> larguras);

    // Starts a new line.
    void Inicia();
    // The next bytes of the line.
    void Alimenta(std::string_view pedaco);
    // The line has ended.
    void Termina();

    // True when nothing more of this line can change the fields: all wanted fields are
    // complete, or a character of code 0 ended the line.
    bool Concluido() const { return estado_ == Estado::Concluido; }

    // Fields found, up to the number of widths.
    std::size_t QtdCampos() const { return qtdCampos_; }
    // Field `indice` trimmed (codes 0 to 32 at both ends) and cut to its width.
    std::string_view Campo(std::size_t indice) const {
        return {buffer_.data() + inicio_[indice], tamanho_[indice]};
    }

    // False when no field of the line held an apostrophe, so that none of the kept bytes is
    // one (true may come from an apostrophe beyond a field's width).
    bool TemApostrofo() const { return apostrofo_; }

  private:
    enum class Estado { EntreCampos, NoCampo, Concluido };

    const char* AlimentaEntrePontosEVirgulas(const char* inicio, const char* fim);

    std::vector<std::size_t> largura_;
    std::vector<std::size_t> inicio_;
    std::vector<std::size_t> tamanho_;
    std::vector<char> buffer_;

    Estado estado_ = Estado::EntreCampos;
    char aspa_ = 0;  // the mark that opened the current quote; 0 when none is open
    std::size_t qtdCampos_ = 0;
    // Whether a byte above code 32 came after the kept bytes of the current field.
    bool restoNaoBranco_ = false;
    bool apostrofo_ = false;
};

}  // namespace quenvara
