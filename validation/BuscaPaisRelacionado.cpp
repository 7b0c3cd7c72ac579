#include "validation/BuscaPaisRelacionado.h"

#include "base/Texto.h"

namespace quenvara {

void RelacoesPaises::Atualiza(const ListaTextos& lista) {
    if (lista_ == &lista && versao_ == lista.Versao()) return;
    relacoes_.clear();
    for (std::size_t i = 0; i < lista.Tamanho(); ++i) {
        const std::string_view linha = lista.Entrada(i);
        const std::size_t separador = linha.find(kSeparadorRelacao);
        if (separador == std::string_view::npos) continue;  // relates nothing
        relacoes_.emplace_back(Apara(linha.substr(0, separador)),
                               Apara(linha.substr(separador + kSeparadorRelacao.size())));
    }
    indice_.Prepara(relacoes_.size());
    for (std::size_t i = 0; i < relacoes_.size(); ++i) {
        const std::string_view usado = relacoes_[i].first;
        // A later line for the same name takes the place of the earlier one.
        indice_.Insere(HashBytes(usado), static_cast<std::uint32_t>(i), [&](std::uint32_t p) {
            return IguaisBytes(relacoes_[p].first, usado);
        }) = static_cast<std::uint32_t>(i);
    }
    lista_ = &lista;
    versao_ = lista.Versao();
}

std::optional<std::string_view> RelacoesPaises::Oficial(const ListaTextos& ListaPRelacionados,
                                                        std::string_view usadoAparado) {
    Atualiza(ListaPRelacionados);
    const std::uint32_t achado = indice_.Busca(HashBytes(usadoAparado), [&](std::uint32_t p) {
        return IguaisBytes(relacoes_[p].first, usadoAparado);
    });
    if (achado == IndiceTextos::kNenhuma) return std::nullopt;
    return relacoes_[achado].second;
}

std::string_view BuscaPaisRelacionado(const ListasReferencia& listas, RelacoesPaises& relacoes,
                                      std::string_view nome) {
    const std::string_view aparado = Apara(nome);
    if (aparado.empty()) return {};
    // The relation index is asked first only because it is the cheaper test; the result is the
    // same as testing the official list first.
    const std::optional<std::string_view> oficial =
        relacoes.Oficial(listas.ListaPRelacionados, aparado);
    if (!oficial) return {};
    if (listas.ListaPaises.Busca(aparado) >= 0) return {};  // official already
    return *oficial;
}

}  // namespace quenvara
