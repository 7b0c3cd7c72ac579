// One reference list: an ordered sequence of cp1252 entries, in the order they were read, that
// only ever grows at its end. Entries may repeat and may be empty.
//
// The lookups the checks need are answered through sets built once per change of the list, so
// their cost does not grow with the list; they give the results that walking the list gives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/IndiceTextos.h"

namespace quenvara {

class ListaTextos {
  public:
    const std::vector<std::string>& Itens() const { return itens_; }
    std::size_t Tamanho() const { return itens_.size(); }
    // Entry `posicao` (0 to Tamanho() - 1).
    std::string_view Entrada(std::size_t posicao) const { return itens_[posicao]; }

    // Appends an entry at the end, exactly as given.
    void Adiciona(std::string entrada);

    // Replaces every entry (loading).
    void Define(std::vector<std::string> itens);

    // Grows by one at every change; lets other caches know when to rebuild.
    std::uint64_t Versao() const { return versao_; }

    // The list search: the position of the first entry equal to `texto` with letter case
    // ignored (neither side trimmed), or -1.
    std::int64_t Busca(std::string_view texto) const;

    // True when some entry, trimmed, equals `valorAparado` byte for byte.
    bool ContemAparado(std::string_view valorAparado) const;

    // True when some entry, trimmed and upper-cased, equals `valorAparadoMaiusculo`.
    bool ContemAparadoMaiusculo(std::string_view valorAparadoMaiusculo) const;

  private:
    // The forms of the entries that the lookups compare; each has its index, built on its
    // first use after a change.
    enum Forma { kMaiuscula, kAparada, kAparadaMaiuscula, kFormas };

    void Invalida();
    const IndiceTextos& Indice(Forma forma) const {
        return construidos_[forma] ? indices_[forma] : Constroi(forma);
    }
    const IndiceTextos& Constroi(Forma forma) const;

    std::vector<std::string> itens_;
    std::uint64_t versao_ = 0;

    mutable std::array<IndiceTextos, kFormas> indices_;
    mutable std::array<bool, kFormas> construidos_{};
};

// A line of ListaPRelacionados relates a country name as records use it to its official name:
// the used name, this separator, the official name ("Deutschland <--> ALEMANHA").
inline constexpr std::string_view kSeparadorRelacao = " <--> ";

// The seven reference lists.
struct ListasReferencia {
    ListaTextos ListaPaises;
    ListaTextos ListaPRelacionados;
    ListaTextos ListaUf;
    ListaTextos ListaMarcas;
    ListaTextos ListaEspecies;
    ListaTextos ListaModelos;
    ListaTextos ListaCalibres;
};

}  // namespace quenvara
