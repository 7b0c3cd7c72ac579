// The name of the import file, which the outside system knows by its prefix.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace quenvara {

inline constexpr std::string_view kPrefixoImportacao = "TORVANEXA";

// NomeArquivoGerado for the generation date of the last record: "TORVANEXA_", the date with
// every "/" replaced by "_", ".vld" ("TORVANEXA_.vld" without a date).
inline std::string NomeDoArquivoGerado(std::string_view dataGeracao) {
    std::string nome(kPrefixoImportacao);
    nome += '_';
    const std::size_t inicioData = nome.size();
    nome += dataGeracao;
    std::replace(nome.begin() + static_cast<std::ptrdiff_t>(inicioData), nome.end(), '/', '_');
    nome += ".vld";
    return nome;
}

}  // namespace quenvara
