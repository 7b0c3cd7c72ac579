/*
 * Turns a faulty value into suggestions: the error code picks the list, the value is normalised,
 * and the list's index is searched for near entries. An index is built at its list's first search,
 * kept, and rebuilt when the list's version has changed.
 */
#include "summary/SugestoesListas.h"

#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "summary/NormalizacaoSugestao.h"

namespace quenvara {

std::vector<Sugestao> SugestoesListas::Sugere(const ListasReferencia& listas, int codigo,
                                              std::string_view valor) {
    const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
    if (definicao == nullptr || definicao->lista == nullptr) return {};
    return Sugere(listas.*(definicao->lista), valor);
}

std::vector<Sugestao> SugestoesListas::Sugere(const ListaTextos& lista, std::string_view valor) {
    return SugereNormalizado(lista, NormalizaParaSugestao(valor));
}

std::vector<Sugestao> SugestoesListas::SugereNormalizado(const ListaTextos& lista,
                                                         std::string_view normalizado) {
    std::vector<Sugestao> sugestoes;
    // Tested before Indice, so that an empty value builds no index.
    if (LimiteSugestao(normalizado.size()) < 0) return sugestoes;
    for (const IndiceSugestoes::Proxima& proxima :
         Indice(lista).Busca(normalizado, kMaximoSugestoes)) {
        // The position fits the list because Indice has just matched versions; the text keeps the
        // list's own case and accents.
        sugestoes.push_back(
            {std::string(Apara(lista.Entrada(proxima.posicao))), proxima.distancia});
    }
    return sugestoes;
}

const IndiceSugestoes& SugestoesListas::Indice(const ListaTextos& lista) {
    for (IndiceLista& existente : indices_) {
        // Lists are told apart by address, not by content.
        if (existente.lista != &lista) continue;
        if (existente.versao != lista.Versao()) {
            // The old index goes first, so that the two never take memory together.
            existente.indice = IndiceSugestoes();
            existente.indice = IndiceSugestoes(lista);
            // Recorded only after the build: if that throws, the old version stays and the next
            // call builds again.
            existente.versao = lista.Versao();
        }
        return existente.indice;
    }
    indices_.push_back({&lista, lista.Versao(), IndiceSugestoes(lista)});
    return indices_.back().indice;
}

}  // namespace quenvara
