// One reference list: an ordered sequence of cp1252 entries, in the order they were read, that
// only ever grows at its end. Entries may repeat and may be empty.
//
// The lookups the checks need are answered through sets built once per change of the list, so
// their cost does not grow with the list; they give the results that walking the list gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quenvara {

// Hash of texts that also looks up string_views without building a string.
struct HashTexto {
    using is_transparent = void;
    std::size_t operator()(std::string_view texto) const noexcept {
        return std::hash<std::string_view>{}(texto);
    }
};

using ConjuntoTextos = std::unordered_set<std::string, HashTexto, std::equal_to<>>;

class ListaTextos {
  public:
    const std::vector<std::string>& Itens() const { return itens_; }
    std::size_t Tamanho() const { return itens_.size(); }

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
    void Invalida();
    void Constroi() const;

    std::vector<std::string> itens_;
    std::uint64_t versao_ = 0;

    mutable bool construido_ = false;
    mutable std::unordered_map<std::string, std::int64_t, HashTexto, std::equal_to<>>
        primeiraMaiuscula_;
    mutable ConjuntoTextos aparados_;
    mutable ConjuntoTextos aparadosMaiusculos_;
};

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
