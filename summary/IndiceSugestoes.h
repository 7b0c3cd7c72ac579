// An index of one reference list for suggestions: which entries are within a few edits of a
// value, without walking the list. The normalised entries (NormalizacaoSugestao.h) form a
// prefix tree; a search walks down it carrying the prefix's row of the optimal string alignment
// table against the value, and leaves a branch as soon as no form below can come within the
// limit: each cell of the row, plus the difference between what is left of the value and what
// is left of the shortest or longest form below, is beyond it. The search then costs what the
// value's neighbourhood in the tree holds, not what the list holds. The answers are exact: the
// same entries, with the same distances, as comparing the value with every entry (DistanciaOsa),
// which the tests check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/ListaTextos.h"

namespace quenvara {

class IndiceSugestoes {
  public:
    // An entry near a value: its position in the list and the distance of the normalised forms.
    struct Proxima {
        std::uint32_t posicao = 0;
        int distancia = 0;
        bool operator==(const Proxima&) const = default;
    };

    // The index of no entry.
    IndiceSugestoes() = default;
    // The index of `lista`'s entries as they stand (read through Tamanho and Entrada). Entries
    // whose normalised form is empty are left out, and of the entries with the same normalised
    // form only the first.
    explicit IndiceSugestoes(const ListaTextos& lista);

    // The entries within LimiteSugestao of the normalised value `normalizado`, nearest first and
    // by position among equally near ones, at most `maximo` of them.
    std::vector<Proxima> Busca(std::string_view normalizado, std::size_t maximo = 3) const;

    // Normalised forms indexed (distinct, non-empty), and the nodes of the tree.
    std::size_t QtdFormas() const { return qtdFormas_; }
    std::size_t QtdNos() const { return nos_.size(); }

  private:
    static constexpr std::uint32_t kNenhuma = 0xFFFFFFFFu;

    // A node of the tree: the character that leads to it, its children (consecutive nodes),
    // the position of the entry whose normalised form ends here, if any, and the lengths of
    // the shortest and the longest form at or below it.
    struct No {
        std::uint32_t primeiroFilho = 0;
        std::uint32_t posicao = kNenhuma;
        std::uint32_t menorAbaixo = 0;
        std::uint32_t maiorAbaixo = 0;
        std::uint16_t qtdFilhos = 0;
        char letra = 0;
    };

    // The search with the limit K (1 or 2).
    template <int K>
    void Percorre(std::string_view valor, std::size_t maximo, std::vector<Proxima>& melhores) const;

    std::vector<No> nos_;
    std::size_t maiorForma_ = 0;
    std::size_t qtdFormas_ = 0;
};

}  // namespace quenvara
