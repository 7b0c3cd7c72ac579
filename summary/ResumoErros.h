// The summary of the error rows: the rows grouped by error code and value, the value being the
// text the code's message quotes (the tested value; codes whose message quotes none have no
// value). Each group has its code, the message of its first row, its value, its rows' record
// numbers in the order of the rows, and, for a value a list check did not find, up to three
// suggestions from that list. The largest groups come first, then the group whose first record
// comes first, then the lower code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
#include "summary/SugestoesListas.h"

namespace quenvara {

// One group, as views into its summary.
struct GrupoResumo {
    int codigo = 0;
    // The quoted value, or nothing for a code whose message quotes none (cp1252).
    std::optional<std::string_view> valor;
    std::span<const std::int64_t> registros;
    std::span<const Sugestao> sugestoes;

    std::int64_t Quantidade() const { return static_cast<std::int64_t>(registros.size()); }
    std::int64_t PrimeiroRegistro() const { return registros.empty() ? 0 : registros.front(); }
    // The message of the group's rows (cp1252), as the error table composes it.
    std::string Mensagem() const;
};

class ResumoErros {
  public:
    std::size_t QtdGrupos() const { return grupos_.size(); }
    // Group `indice` (0 to QtdGrupos() - 1), in the summary's order.
    GrupoResumo Grupo(std::size_t indice) const;
    // The error rows summarised.
    std::int64_t QtdErros() const { return static_cast<std::int64_t>(registros_.size()); }

  private:
    friend ResumoErros MontaResumo(const TabelaErros& erros, const ListasReferencia& listas,
                                   SugestoesListas& sugestoes);

    // Counts and places of the rows fit in 32 bits (MontaResumo refuses more rows); a million
    // groups take 40 MB.
    struct DadosGrupo {
        std::size_t inicioValor = 0;
        std::int32_t codigo = 0;
        std::uint32_t tamanhoValor = 0;
        std::uint32_t inicioRegistros = 0;
        std::uint32_t qtdRegistros = 0;
        std::uint32_t inicioSugestoes = 0;
        std::uint16_t qtdSugestoes = 0;
        bool temValor = false;
    };
    std::vector<DadosGrupo> grupos_;
    std::string valores_;
    std::vector<std::int64_t> registros_;
    std::vector<Sugestao> sugestoes_;
};

// The summary of `erros`, with suggestions from `listas` through `sugestoes` (whose indexes it
// builds or refreshes as needed). The grouping costs one look-up per row; the suggestions, one
// search of the list's index per group of a list value.
ResumoErros MontaResumo(const TabelaErros& erros, const ListasReferencia& listas,
                        SugestoesListas& sugestoes);

}  // namespace quenvara
