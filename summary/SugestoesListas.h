// Suggestions for a value that a list check did not find: the nearest entries of the list that
// check searched. Each list gets its index (IndiceSugestoes) on the first value asked about it,
// built again once the list has changed (its Versao), so that a value costs the same whatever
// the list's size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ListaTextos.h"
#include "summary/IndiceSugestoes.h"

namespace quenvara {

struct Sugestao {
    // The entry as the list has it, trimmed (cp1252).
    std::string texto;
    // Edits between the normalised value and the normalised entry: 0 when they differ only in
    // letter case, accents or surrounding blanks, that is, the list already has the value.
    int distancia = 0;
    bool operator==(const Sugestao&) const = default;
};

// At most this many suggestions for a value.
inline constexpr std::size_t kMaximoSugestoes = 3;

class SugestoesListas {
  public:
    // The suggestions for `valor` of an error row with code `codigo`, from the list the code's
    // check searched (DefinicaoErro::lista); none for the other codes.
    std::vector<Sugestao> Sugere(const ListasReferencia& listas, int codigo,
                                 std::string_view valor);

    // The suggestions for `valor` from `lista`: the entries whose normalised forms are within
    // LimiteSugestao edits of the normalised value, nearest first, then in list order, at most
    // kMaximoSugestoes; of entries with the same normalised form only the first.
    std::vector<Sugestao> Sugere(const ListaTextos& lista, std::string_view valor);
    // The same for a value already normalised.
    std::vector<Sugestao> SugereNormalizado(const ListaTextos& lista, std::string_view normalizado);

    // The index of `lista` as it now stands. The lists asked about must outlive this object
    // (the session owns both). Once a list's index is made, and while the list stays as it
    // is, the suggestions from it may be asked for from several threads at once.
    const IndiceSugestoes& Indice(const ListaTextos& lista);

  private:
    struct IndiceLista {
        const ListaTextos* lista = nullptr;
        std::uint64_t versao = 0;
        IndiceSugestoes indice;
    };
    std::vector<IndiceLista> indices_;
};

}  // namespace quenvara
