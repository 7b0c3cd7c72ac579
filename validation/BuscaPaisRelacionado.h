// Mapping a used country name to its official name through the relation lines
// ("Deutschland <--> ALEMANHA").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ListaTextos.h"

namespace quenvara {

// The relation lines of a list read into an index from used name to official name (both
// trimmed; the last line for a name wins). It is rebuilt only when the list has changed since,
// and holds views of the list's own entries.
class RelacoesPaises {
  public:
    // The official name related to `usadoAparado` (compared byte for byte, letter case
    // significant), or nothing. The view stays valid until the list changes.
    std::optional<std::string_view> Oficial(const ListaTextos& ListaPRelacionados,
                                            std::string_view usadoAparado);

  private:
    void Atualiza(const ListaTextos& lista);

    const ListaTextos* lista_ = nullptr;
    std::uint64_t versao_ = 0;
    // Used name and official name of each relation line, in list order.
    std::vector<std::pair<std::string_view, std::string_view>> relacoes_;
    IndiceTextos indice_;  // used name -> the last of its lines in relacoes_
};

// The official name related to the country `nome` as found in a record, or the empty text:
// empty when `nome` is blank or already in ListaPaises (letter case ignored), else the official
// name of the last relation line whose used name equals the trimmed `nome` exactly. The view
// points into `relacoes` and stays valid until the relation list changes.
std::string_view BuscaPaisRelacionado(const ListasReferencia& listas, RelacoesPaises& relacoes,
                                      std::string_view nome);

}  // namespace quenvara
