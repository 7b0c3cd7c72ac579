#include "summary/ResumoErros.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <new>
#include <numeric>
#include <thread>
#include <utility>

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
    // Places of rows and of suggestions are kept in 32 bits.
    if (qtdLinhas >= IndiceTextos::kNenhuma / kMaximoSugestoes) throw std::bad_alloc();

    ResumoErros resumo;
    // What only the grouping needs goes before the suggestions are searched for.
    {
        // The groups in the order of their first rows, and each row's group.
        std::vector<GrupoLido> lidos;
        std::vector<std::uint32_t> grupoDaLinha(qtdLinhas);
        {
            IndiceTextos indice;  // room for as many groups as there are rows
            indice.Prepara(qtdLinhas);
            const std::uint64_t semente = SementeHash();
            // The keys' hashes a few rows ahead, so that their places in the index are brought in
            // while the rows before them are looked up.
            constexpr std::size_t kAdiante = 16;
            std::array<std::uint64_t, kAdiante> adiante{};
            const auto hashDaLinha = [&](std::size_t i) {
                const auto linha = static_cast<std::int64_t>(i) + 1;
                const int codigo = erros.Codigo(linha);
                const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
                const bool temValor = definicao != nullptr && definicao->citaValor;
                return HashGrupo(semente, codigo, temValor,
                                 temValor ? erros.Valor(linha) : std::string_view());
            };
            for (std::size_t i = 0; i < std::min(kAdiante, qtdLinhas); ++i)
                adiante[i] = hashDaLinha(i);
            for (std::size_t i = 0; i < qtdLinhas; ++i) {
                const auto linha = static_cast<std::int64_t>(i) + 1;
                const int codigo = erros.Codigo(linha);
                const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
                const bool temValor = definicao != nullptr && definicao->citaValor;
                const std::string_view valor = temValor ? erros.Valor(linha) : std::string_view();
                const auto novo = static_cast<std::uint32_t>(lidos.size());
                const std::uint64_t hash = adiante[i % kAdiante];
                if (i + kAdiante < qtdLinhas) {
                    const std::uint64_t seguinte = hashDaLinha(i + kAdiante);
                    adiante[i % kAdiante] = seguinte;
                    indice.Antecipa(seguinte);
                }
                const std::uint32_t grupo = indice.Insere(hash, novo, [&](std::uint32_t g) {
                    const GrupoLido& outro = lidos[g];
                    return outro.codigo == codigo && outro.temValor == temValor &&
                           outro.valor == valor;
                });
                if (grupo == novo)
                    lidos.push_back({codigo, temValor, valor, erros.Registro(linha)});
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

        resumo.grupos_.resize(lidos.size());
        std::size_t inicio = 0;
        for (std::size_t posicao = 0; posicao < ordem.size(); ++posicao) {
            GrupoLido& lido = lidos[ordem[posicao]];
            ResumoErros::DadosGrupo& grupo = resumo.grupos_[posicao];
            grupo.codigo = lido.codigo;
            grupo.temValor = lido.temValor;
            grupo.inicioValor = resumo.valores_.size();
            grupo.tamanhoValor = static_cast<std::uint32_t>(lido.valor.size());
            resumo.valores_.append(lido.valor);
            grupo.inicioRegistros = static_cast<std::uint32_t>(inicio);
            grupo.qtdRegistros = static_cast<std::uint32_t>(lido.quantidade);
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
    }

    // The suggestions: one search per group of a list value. The lists' indexes are made
    // first; the searches then only read them, and many of them are shared by two threads.
    std::vector<std::pair<std::size_t, const ListaTextos*>> buscas;
    for (std::size_t g = 0; g < resumo.grupos_.size(); ++g) {
        const ResumoErros::DadosGrupo& grupo = resumo.grupos_[g];
        if (!grupo.temValor) continue;
        const DefinicaoErro* definicao = DefinicaoDoErro(grupo.codigo);
        if (definicao == nullptr || definicao->lista == nullptr) continue;
        const ListaTextos* lista = &(listas.*(definicao->lista));
        sugestoes.Indice(*lista);
        buscas.emplace_back(g, lista);
    }
    // Each thread's suggestions, one after another, and how many each search found.
    struct Achadas {
        std::vector<Sugestao> sugestoes;
        std::vector<std::uint8_t> quantas;
    };
    const auto busca = [&](std::size_t inicio, std::size_t fim, Achadas& achadas) {
        std::string normalizado;
        achadas.quantas.reserve(fim - inicio);
        for (std::size_t i = inicio; i < fim; ++i) {
            const ResumoErros::DadosGrupo& grupo = resumo.grupos_[buscas[i].first];
            NormalizaParaSugestao(
                std::string_view(resumo.valores_).substr(grupo.inicioValor, grupo.tamanhoValor),
                normalizado);
            std::vector<Sugestao> achada =
                sugestoes.SugereNormalizado(*buscas[i].second, normalizado);
            achadas.quantas.push_back(static_cast<std::uint8_t>(achada.size()));
            for (Sugestao& sugestao : achada)
                achadas.sugestoes.push_back(std::move(sugestao));
        }
    };
    constexpr std::size_t kBuscasParaDividir = 20000;
    const std::size_t meio =
        buscas.size() >= kBuscasParaDividir && std::thread::hardware_concurrency() > 1
            ? buscas.size() / 2
            : buscas.size();
    std::array<Achadas, 2> partes;
    if (meio < buscas.size()) {
        std::thread outra(busca, meio, buscas.size(), std::ref(partes[1]));
        try {
            busca(0, meio, partes[0]);
        } catch (...) {
            outra.join();
            throw;
        }
        outra.join();
    } else {
        busca(0, buscas.size(), partes[0]);
    }
    resumo.sugestoes_ = std::move(partes[0].sugestoes);
    std::size_t inicioSugestoes = 0;
    for (std::size_t i = 0; i < buscas.size(); ++i) {
        if (i == meio) {
            for (Sugestao& sugestao : partes[1].sugestoes)
                resumo.sugestoes_.push_back(std::move(sugestao));
        }
        ResumoErros::DadosGrupo& grupo = resumo.grupos_[buscas[i].first];
        grupo.inicioSugestoes = static_cast<std::uint32_t>(inicioSugestoes);
        grupo.qtdSugestoes = i < meio ? partes[0].quantas[i] : partes[1].quantas[i - meio];
        inicioSugestoes += grupo.qtdSugestoes;
    }
    return resumo;
}

}  // namespace quenvara
