#include "summary/ResumoErros.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <new>
#include <numeric>
#include <thread>
#include <utility>

#include "base/CodigosErro.h"
#include "summary/NormalizacaoSugestao.h"

namespace quenvara {

namespace {

constexpr std::uint32_t kVazia = 0xFFFFFFFFu;

std::uint64_t Mistura(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

// A hash of a group's key, from a seed that changes from run to run, so that no record file
// can be made whose values all fall on the same places of the table.
std::uint64_t HashGrupo(std::uint64_t semente, int codigo, bool temValor, std::string_view valor) {
    std::uint64_t h =
        Mistura(semente ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(codigo)) << 1) ^
                (temValor ? 1u : 0u) ^ (static_cast<std::uint64_t>(valor.size()) << 34));
    const char* p = valor.data();
    std::size_t resta = valor.size();
    for (; resta >= 8; p += 8, resta -= 8) {
        std::uint64_t palavra;
        std::memcpy(&palavra, p, 8);
        h = Mistura(h ^ palavra);
    }
    if (resta > 0) {
        std::uint64_t palavra = 0;
        std::memcpy(&palavra, p, resta);
        h = Mistura(h ^ palavra ^ 0x9E3779B97F4A7C15ull);
    }
    return h;
}

std::uint64_t SementeHash() {
    const auto agora =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    int local = 0;
    return Mistura(agora ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&local)));
}

// A group while the rows are read.
struct GrupoLido {
    std::uint64_t hash = 0;  // of its key, kept for the table's growth
    int codigo = 0;
    bool temValor = false;
    std::string_view valor;  // in the error table
    std::int64_t primeiroRegistro = 0;
    std::size_t quantidade = 0;
    std::size_t proximoRegistro = 0;  // where its next record number goes
};

// Open addressing over the groups by their key, never more than half full: it grows with the
// groups (a file of a few groups keeps a table that stays in the cache; one of a million
// distinct values takes no more than twice the room its groups need).
class TabelaGrupos {
  public:
    TabelaGrupos() : vagas_(kInicial), mascara_(kInicial - 1) {}

    // The group of the key, after adding a new one (number `novo`) when there was none.
    // `hashDe(grupo)` gives the hash of a group already in the table, to move it as it grows.
    template <class Igual, class HashDe>
    std::uint32_t Procura(std::uint64_t hash, std::uint32_t novo, Igual&& igual, HashDe&& hashDe) {
        // Grown before a new group could be added: every group in it has its key then.
        if ((ocupadas_ + 1) * 2 > vagas_.size()) Cresce(hashDe);
        const auto marca = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t i = hash & mascara_;; i = (i + 1) & mascara_) {
            Vaga& vaga = vagas_[i];
            if (vaga.grupo == kVazia) {
                vaga = {marca, novo};
                ++ocupadas_;
                return novo;
            }
            if (vaga.marca == marca && igual(vaga.grupo)) return vaga.grupo;
        }
    }

    // Asks the processor to bring in the place where the key's search will begin: with many
    // groups the table does not fit in the cache, and the rows' searches are at random places.
    void Antecipa(std::uint64_t hash) const {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(&vagas_[hash & mascara_]);
#else
        static_cast<void>(hash);
#endif
    }

  private:
    static constexpr std::size_t kInicial = 1024;

    struct Vaga {
        std::uint32_t marca = 0;
        std::uint32_t grupo = kVazia;
    };

    template <class HashDe>
    void Cresce(HashDe&& hashDe) {
        std::vector<Vaga> antigas(vagas_.size() * 2);
        antigas.swap(vagas_);
        mascara_ = vagas_.size() - 1;
        for (const Vaga& vaga : antigas) {
            if (vaga.grupo == kVazia) continue;
            std::size_t i = hashDe(vaga.grupo) & mascara_;
            while (vagas_[i].grupo != kVazia)
                i = (i + 1) & mascara_;
            vagas_[i] = vaga;
        }
    }

    std::vector<Vaga> vagas_;
    std::size_t mascara_ = 0;
    std::size_t ocupadas_ = 0;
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
    if (qtdLinhas >= kVazia / kMaximoSugestoes) throw std::bad_alloc();

    ResumoErros resumo;
    // What only the grouping needs goes before the suggestions are searched for.
    {
        // The groups in the order of their first rows, and each row's group.
        std::vector<GrupoLido> lidos;
        std::vector<std::uint32_t> grupoDaLinha(qtdLinhas);
        {
            TabelaGrupos tabela;
            const std::uint64_t semente = SementeHash();
            const auto hashDe = [&](std::uint32_t g) { return lidos[g].hash; };
            // The keys' hashes a few rows ahead, so that their places in the table are brought in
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
                    tabela.Antecipa(seguinte);
                }
                const std::uint32_t grupo = tabela.Procura(
                    hash, novo,
                    [&](std::uint32_t g) {
                        const GrupoLido& outro = lidos[g];
                        return outro.codigo == codigo && outro.temValor == temValor &&
                               outro.valor == valor;
                    },
                    hashDe);
                if (grupo == novo) {
                    lidos.push_back({hash, codigo, temValor, valor, erros.Registro(linha)});
                }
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
