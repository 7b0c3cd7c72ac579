/*
 * Keeps a Yes count and a No count for each fingerprint; the storing methods raise them and Toma
 * lowers one, erasing an entry once both reach zero.
 */
#include "validation/RespostasLinhasCurtas.h"

namespace quenvara {

void RespostasLinhasCurtas::Guarda(std::uint64_t impressao, bool ignora) {
    Respostas& respostas = respostas_[impressao];
    ++(ignora ? respostas.sim : respostas.nao);
}

void RespostasLinhasCurtas::GuardaCarga(std::span<const std::uint64_t> impressoes,
                                        bool interrompido) {
    // Of three fingerprints from an interrupted load, the first two are kept as Yes and the third
    // as No.
    for (std::size_t i = 0; i < impressoes.size(); ++i)
        Guarda(impressoes[i], !(interrompido && i + 1 == impressoes.size()));
}

void RespostasLinhasCurtas::GuardaRestantes(const RespostasLinhasCurtas& outras) {
    for (const auto& [impressao, respostas] : outras.respostas_) {
        Respostas& aqui = respostas_[impressao];
        aqui.sim += respostas.sim;
        aqui.nao += respostas.nao;
    }
}

std::optional<bool> RespostasLinhasCurtas::Toma(std::uint64_t impressao) {
    const auto achada = respostas_.find(impressao);
    if (achada == respostas_.end()) return std::nullopt;
    Respostas& respostas = achada->second;
    const bool ignora = respostas.sim > 0;
    // An entry stays only while one count is above zero, so without a Yes there is a No.
    --(ignora ? respostas.sim : respostas.nao);
    if (respostas.sim == 0 && respostas.nao == 0) respostas_.erase(achada);
    return ignora;
}

}  // namespace quenvara
