/*
 * Stores error rows as small fixed entries, with the tested values' bytes apart in an arena; an
 * entry holds its value's position and length. Row readers share one bounds-checked lookup, so a
 * row number outside 1 to E gives zero or empty text. Message text is composed from code and value
 * on each request. Replacing records' rows merges two lists ordered by record into a new one.
 */
#include "base/TabelaErros.h"

#include <algorithm>
#include <limits>

#include "base/Campos.h"
#include "base/CodigosErro.h"

namespace quenvara {

void TabelaErros::Adiciona(std::int64_t registro, int codigo, std::string_view valor) {
    Linha linha;
    linha.registro = registro;
    linha.codigo = codigo;
    // An empty value takes no arena room: its row keeps length 0, which ValorTestado tests before
    // using the position.
    if (!valor.empty()) {
        auto [posicao, destino] = valores_.Reserva(valor.size());
        std::copy(valor.begin(), valor.end(), destino);
        linha.valor = posicao;
        linha.tamanhoValor = static_cast<std::uint32_t>(valor.size());
    }
    linhas_.push_back(linha);
}

const TabelaErros::Linha* TabelaErros::Busca(std::int64_t linha) const {
    if (linha < 1 || linha > QtdErros()) return nullptr;
    return &linhas_[static_cast<std::size_t>(linha - 1)];
}

std::int64_t TabelaErros::Registro(std::int64_t linha) const {
    const Linha* l = Busca(linha);
    return l ? l->registro : 0;
}

int TabelaErros::Codigo(std::int64_t linha) const {
    const Linha* l = Busca(linha);
    return l ? l->codigo : 0;
}

std::string_view TabelaErros::Valor(std::int64_t linha) const {
    const Linha* l = Busca(linha);
    // Filtering by code here means Mensagem passes an empty value for codes whose message quotes
    // none; ValorTestado still returns it.
    if (!l || !MensagemUsaValor(l->codigo)) return {};
    return ValorTestado(linha);
}

std::string_view TabelaErros::ValorTestado(std::int64_t linha) const {
    const Linha* l = Busca(linha);
    if (!l || l->tamanhoValor == 0) return {};
    return {valores_.Dados(l->valor), l->tamanhoValor};
}

std::string TabelaErros::Mensagem(std::int64_t linha) const {
    std::string mensagem;
    Mensagem(linha, mensagem);
    return mensagem;
}

void TabelaErros::Mensagem(std::int64_t linha, std::string& saida) const {
    saida.clear();
    const Linha* l = Busca(linha);
    if (!l) return;
    AcrescentaMensagemErro(saida, l->codigo, Valor(linha));
}

std::string TabelaErros::Celula(int coluna, std::int64_t linha) const {
    if (coluna < 0 || coluna >= kColunasErro) return {};
    const Linha* l = Busca(linha);
    if (!l) return {};
    switch (coluna) {
        case 0:
            return std::to_string(l->registro);
        case 1:
            return Mensagem(linha);
        default:
            return std::to_string(l->codigo);
    }
}

void TabelaErros::SubstituiRegistros(std::span<const std::int64_t> registros,
                                     const TabelaErros& novas) {
    std::vector<Linha> linhas;
    linhas.reserve(linhas_.size() + novas.linhas_.size());
    auto substituido = registros.begin();
    std::size_t nova = 0;
    // The new rows of the records before `registro`, in their place.
    const auto acrescentaNovasAte = [&](std::int64_t registro) {
        // Strictly less, so a record's new rows wait for the first old row of a later record. With
        // old rows for records 2, 5, 5, 9, `registros` {5} and three new rows for 5, both old 5s
        // are skipped and the three go in just before 9.
        for (; nova < novas.linhas_.size() && novas.linhas_[nova].registro < registro; ++nova) {
            Linha linha = novas.linhas_[nova];
            if (linha.tamanhoValor > 0) {
                // A position in the arena of `novas` means nothing in this one, so the bytes are
                // copied and the row gets its new position.
                auto [posicao, destino] = valores_.Reserva(linha.tamanhoValor);
                const char* origem = novas.valores_.Dados(linha.valor);
                std::copy(origem, origem + linha.tamanhoValor, destino);
                linha.valor = posicao;
            }
            linhas.push_back(linha);
        }
    };
    for (const Linha& linha : linhas_) {
        acrescentaNovasAte(linha.registro);
        while (substituido != registros.end() && *substituido < linha.registro)
            ++substituido;
        // `substituido` stays put on a match, because the record's next old row must be dropped
        // too.
        if (substituido != registros.end() && *substituido == linha.registro) continue;
        linhas.push_back(linha);
    }
    // Adds the new rows that no later old row has released, such as those of the last record.
    acrescentaNovasAte(std::numeric_limits<std::int64_t>::max());
    linhas_ = std::move(linhas);
}

void TabelaErros::Limpa() {
    valores_.Limpa();
    linhas_.clear();
    linhas_.shrink_to_fit();
}

}  // namespace quenvara
