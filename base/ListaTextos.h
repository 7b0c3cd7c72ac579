// One reference list: an ordered sequence of cp1252 entries, in the order they were read, that
// only ever grows at its end. Entries may repeat and may be empty.
//
// The entries are pieces of one block of text, each known by where it starts and its length:
// a list of 100,000 entries read from "Listas.lst" takes the member's text as it came, with no
// text of its own per entry.
//
// The lookups the checks need are answered through sets built once per change of the list, so
// their cost does not grow with the list; they give the results that walking the list gives.
// Lookups may run on several threads at once (the loading checks records on two); a set is
// built by the first lookup that needs it, the others waiting for it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/IndiceTextos.h"

namespace quenvara {

class ListaTextos {
  public:
    // Where an entry stands in the list's text.
    struct Trecho {
        std::uint32_t inicio = 0;
        std::uint32_t tamanho = 0;
    };

    ListaTextos();
    ListaTextos(const ListaTextos& outra);
    ListaTextos& operator=(const ListaTextos& outra);
    ListaTextos(ListaTextos&& outra);
    ListaTextos& operator=(ListaTextos&& outra);
    ~ListaTextos();

    std::size_t Tamanho() const { return trechos_.size(); }
    // Entry `posicao` (0 to Tamanho() - 1); valid until the list changes.
    std::string_view Entrada(std::size_t posicao) const {
        const Trecho trecho = trechos_[posicao];
        return {texto_.data() + trecho.inicio, trecho.tamanho};
    }

    // Appends an entry at the end, exactly as given.
    void Adiciona(std::string_view entrada);

    // Replaces every entry (loading).
    void Define(const std::vector<std::string>& itens);
    // Replaces every entry by pieces of one text: entry i is the `trechos[i].tamanho` bytes of
    // `texto` from `trechos[i].inicio`, which must lie within it.
    void Define(std::string texto, std::vector<Trecho> trechos);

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

    struct Indices {
        // Whether each set is built, looked at first: once it is, a lookup takes no lock.
        std::array<std::atomic<bool>, kFormas> pronto{};
        std::array<std::once_flag, kFormas> construido;
        std::array<IndiceTextos, kFormas> indice;
    };

    void Invalida();
    const IndiceTextos& Indice(Forma forma) const;
    void Constroi(Forma forma, IndiceTextos& indice) const;

    std::string texto_;
    std::vector<Trecho> trechos_;
    std::uint64_t versao_ = 0;

    // Replaced whole at every change; never empty.
    std::unique_ptr<Indices> indices_;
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
