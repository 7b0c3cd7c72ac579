#include "summary/ResumoErros.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <numeric>

#include "base/CodigosErro.h"
#include "base/IndiceTextos.h"
#include "summary/NormalizacaoSugestao.h"

namespace quenvara {

namespace {

// A seed that changes from run to run, so that no record file can be made whose values all
// fall on the same places of the grouping's index.
std::uint64_t SementeHash() {
    int local = 0;
    const std::uint64_t partes[2] = {
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&local))};
    return HashBytes(std::string_view(reinterpret_cast<const char*>(partes), sizeof partes));
}

// The hash of a group's key: its value, from the run's seed and the group's code.
std::uint64_t HashGrupo(std::uint64_t semente, int codigo, bool temValor, std::string_view valor) {
    const std::uint64_t tipo =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(codigo)) << 1) | (temValor ? 1 : 0);
    return HashBytes(valor, semente ^ (tipo * 0xD6E8FEB86659FD93ull));
}

// A group while the rows are read.
struct GrupoLido {
    int codigo = 0;
    bool temValor = false;
    std::string_view valor;  // in the error table
    std::int64_t primeiroRegistro = 0;
    std::size_t quantidade = 0;
    std::size_t proximoRegistro = 0;  // where its next record number goes
};

}  // namespace

std::string GrupoResumo::Mensagem() const {
    return MensagemErro(codigo, valor.value_or(std::string_view()));
}

GrupoResumo ResumoErros::Grupo(std::size_t indice) const {
    const DadosGrupo& grupo = grupos_.at(indice);
    GrupoResumo vista;
    vista.codigo = grupo.codigo;
    if (grupo.temValor) {
        vista.valor = std::string_view(valores_).substr(grupo.inicioValor, grupo.tamanhoValor);
    }
    vista.registros = std::span<const std::int64_t>(registros_)
                          .subspan(grupo.inicioRegistros, grupo.qtdRegistros);
    vista.sugestoes =
        std::span<const Sugestao>(sugestoes_).subspan(grupo.inicioSugestoes, grupo.qtdSugestoes);
    return vista;
}

ResumoErros MontaResumo(const TabelaErros& erros, const ListasReferencia& listas,
                        SugestoesListas& sugestoes) {
    const auto qtdLinhas = static_cast<std::size_t>(std::max<std::int64_t>(erros.QtdErros(), 0));
    if (qtdLinhas >= IndiceTextos::kNenhuma) throw std::bad_alloc();

    // The groups in the order of their first rows, and each row's group.
    std::vector<GrupoLido> lidos;
    std::vector<std::uint32_t> grupoDaLinha(qtdLinhas);
    {
        IndiceTextos indice;  // room for as many groups as there are rows
        indice.Prepara(qtdLinhas);
        const std::uint64_t semente = SementeHash();
        for (std::size_t i = 0; i < qtdLinhas; ++i) {
            const auto linha = static_cast<std::int64_t>(i) + 1;
            const int codigo = erros.Codigo(linha);
            const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
            const bool temValor = definicao != nullptr && definicao->citaValor;
            const std::string_view valor = temValor ? erros.Valor(linha) : std::string_view();
            const auto novo = static_cast<std::uint32_t>(lidos.size());
            const std::uint32_t grupo = indice.Insere(
                HashGrupo(semente, codigo, temValor, valor), novo, [&](std::uint32_t g) {
                    const GrupoLido& outro = lidos[g];
                    return outro.codigo == codigo && outro.temValor == temValor &&
                           outro.valor == valor;
                });
            if (grupo == novo) lidos.push_back({codigo, temValor, valor, erros.Registro(linha)});
            ++lidos[grupo].quantidade;
            grupoDaLinha[i] = grupo;
        }
    }

    // Largest first, then by first record, then by code; a group found earlier goes first
    // among the rest.
    std::vector<std::uint32_t> ordem(lidos.size());
    std::iota(ordem.begin(), ordem.end(), 0u);
    std::sort(ordem.begin(), ordem.end(), [&](std::uint32_t a, std::uint32_t b) {
        const GrupoLido& ga = lidos[a];
        const GrupoLido& gb = lidos[b];
        if (ga.quantidade != gb.quantidade) return ga.quantidade > gb.quantidade;
        if (ga.primeiroRegistro != gb.primeiroRegistro) {
            return ga.primeiroRegistro < gb.primeiroRegistro;
        }
        if (ga.codigo != gb.codigo) return ga.codigo < gb.codigo;
        return a < b;
    });

    ResumoErros resumo;
    resumo.grupos_.resize(lidos.size());
    std::size_t inicio = 0;
    for (std::size_t posicao = 0; posicao < ordem.size(); ++posicao) {
        GrupoLido& lido = lidos[ordem[posicao]];
        ResumoErros::DadosGrupo& grupo = resumo.grupos_[posicao];
        grupo.codigo = lido.codigo;
        grupo.temValor = lido.temValor;
        grupo.inicioValor = resumo.valores_.size();
        grupo.tamanhoValor = lido.valor.size();
        resumo.valores_.append(lido.valor);
        grupo.inicioRegistros = inicio;
        grupo.qtdRegistros = lido.quantidade;
        lido.proximoRegistro = inicio;
        inicio += lido.quantidade;
    }

    // Each group's record numbers, in the order of the rows.
    resumo.registros_.resize(qtdLinhas);
    for (std::size_t i = 0; i < qtdLinhas; ++i) {
        GrupoLido& lido = lidos[grupoDaLinha[i]];
        resumo.registros_[lido.proximoRegistro++] =
            erros.Registro(static_cast<std::int64_t>(i) + 1);
    }

    // The suggestions: one search per group of a list value.
    std::string normalizado;
    for (ResumoErros::DadosGrupo& grupo : resumo.grupos_) {
        if (!grupo.temValor) continue;
        const DefinicaoErro* definicao = DefinicaoDoErro(grupo.codigo);
        if (definicao == nullptr || definicao->lista == nullptr) continue;
        NormalizaParaSugestao(
            std::string_view(resumo.valores_).substr(grupo.inicioValor, grupo.tamanhoValor),
            normalizado);
        grupo.inicioSugestoes = resumo.sugestoes_.size();
        for (Sugestao& sugestao :
             sugestoes.SugereNormalizado(listas.*(definicao->lista), normalizado)) {
            resumo.sugestoes_.push_back(std::move(sugestao));
        }
        grupo.qtdSugestoes = resumo.sugestoes_.size() - grupo.inicioSugestoes;
    }
    return resumo;
}

}  // namespace quenvara
