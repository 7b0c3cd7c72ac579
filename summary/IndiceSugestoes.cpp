#include "summary/IndiceSugestoes.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "summary/NormalizacaoSugestao.h"

namespace quenvara {

namespace {

// A normalised entry, in the buffer of all of them.
struct Forma {
    std::size_t inicio = 0;
    std::size_t tamanho = 0;
    std::uint32_t posicao = 0;
};

// Keeps `proxima` among the `maximo` nearest found so far (nearest first, then by position);
// once there are `maximo`, `limite` becomes the distance of the farthest kept.
void Considera(std::vector<IndiceSugestoes::Proxima>& melhores, IndiceSugestoes::Proxima proxima,
               std::size_t maximo, int& limite) {
    const auto antes = [](const IndiceSugestoes::Proxima& a, const IndiceSugestoes::Proxima& b) {
        return a.distancia != b.distancia ? a.distancia < b.distancia : a.posicao < b.posicao;
    };
    if (melhores.size() == maximo) {
        if (!antes(proxima, melhores.back())) return;
        melhores.pop_back();
    }
    melhores.insert(std::upper_bound(melhores.begin(), melhores.end(), proxima, antes), proxima);
    if (melhores.size() == maximo) limite = melhores.back().distancia;
}

}  // namespace

IndiceSugestoes::IndiceSugestoes(const ListaTextos& lista) {
    const std::size_t quantidade = lista.Tamanho();
    if (quantidade >= kNenhuma) throw std::bad_alloc();

    // The normalised entries, sorted; of equal ones only the first in the list stays.
    std::string textos;
    std::vector<Forma> formas;
    formas.reserve(quantidade);
    std::string normalizado;
    for (std::size_t i = 0; i < quantidade; ++i) {
        NormalizaParaSugestao(lista.Entrada(i), normalizado);
        if (normalizado.empty()) continue;
        formas.push_back({textos.size(), normalizado.size(), static_cast<std::uint32_t>(i)});
        textos += normalizado;
        maiorForma_ = std::max(maiorForma_, normalizado.size());
    }
    // Every node of the tree is a character of some entry, or the root.
    if (textos.size() >= kNenhuma) throw std::bad_alloc();
    const std::string_view todos = textos;
    const auto texto = [todos](const Forma& forma) {
        return todos.substr(forma.inicio, forma.tamanho);
    };
    std::sort(formas.begin(), formas.end(), [&](const Forma& a, const Forma& b) {
        const int comparacao = texto(a).compare(texto(b));
        return comparacao != 0 ? comparacao < 0 : a.posicao < b.posicao;
    });
    formas.erase(std::unique(formas.begin(), formas.end(),
                             [&](const Forma& a, const Forma& b) { return texto(a) == texto(b); }),
                 formas.end());
    qtdFormas_ = formas.size();

    // The tree, breadth first, so that the children of a node are consecutive. A node stands
    // for the forms of one range of the sorted list sharing its prefix; the form that is the
    // prefix itself, if any, comes first in the range.
    struct Faixa {
        std::uint32_t inicio = 0;
        std::uint32_t fim = 0;
        std::uint32_t profundidade = 0;
    };
    std::vector<Faixa> faixas;
    nos_.emplace_back();
    faixas.push_back({0, static_cast<std::uint32_t>(formas.size()), 0});
    for (std::size_t no = 0; no < nos_.size(); ++no) {
        const Faixa faixa = faixas[no];
        std::uint32_t i = faixa.inicio;
        if (i < faixa.fim && formas[i].tamanho == faixa.profundidade) {
            nos_[no].posicao = formas[i].posicao;
            ++i;
        }
        nos_[no].primeiroFilho = static_cast<std::uint32_t>(nos_.size());
        while (i < faixa.fim) {
            const char letra = texto(formas[i])[faixa.profundidade];
            std::uint32_t fim = i + 1;
            while (fim < faixa.fim && texto(formas[fim])[faixa.profundidade] == letra)
                ++fim;
            No filho;
            filho.letra = letra;
            nos_.push_back(filho);
            faixas.push_back({i, fim, faixa.profundidade + 1});
            ++nos_[no].qtdFilhos;
            i = fim;
        }
    }
    // The shortest and the longest form below each node (children come after their parent).
    for (std::size_t no = nos_.size(); no-- > 0;) {
        No& atual = nos_[no];
        if (atual.posicao != kNenhuma) {
            atual.menorAbaixo = atual.maiorAbaixo = faixas[no].profundidade;
        } else {
            atual.menorAbaixo = kNenhuma;
            atual.maiorAbaixo = 0;
        }
        for (std::uint32_t f = 0; f < atual.qtdFilhos; ++f) {
            const No& filho = nos_[atual.primeiroFilho + f];
            atual.menorAbaixo = std::min(atual.menorAbaixo, filho.menorAbaixo);
            atual.maiorAbaixo = std::max(atual.maiorAbaixo, filho.maiorAbaixo);
        }
    }
    nos_.shrink_to_fit();
}

std::vector<IndiceSugestoes::Proxima> IndiceSugestoes::Busca(std::string_view normalizado,
                                                             std::size_t maximo) const {
    std::vector<Proxima> melhores;
    const int limite = LimiteSugestao(normalizado.size());
    if (limite < 0 || maximo == 0 || qtdFormas_ == 0) return melhores;
    // No entry is near a value longer than the longest entry by more than the limit.
    if (normalizado.size() > maiorForma_ + static_cast<std::size_t>(limite)) return melhores;
    if (limite == 1) {
        Percorre<1>(normalizado, maximo, melhores);
    } else {
        Percorre<2>(normalizado, maximo, melhores);
    }
    return melhores;
}

template <int K>
void IndiceSugestoes::Percorre(std::string_view valor, std::size_t maximo,
                               std::vector<Proxima>& melhores) const {
    // Row d of the table (a prefix of d characters against the value's first j, 0 <= j <= n)
    // is kept only where |j - d| <= K: every other cell is beyond the limit. Cell j of row d
    // is cell j - d + K of the row, so that the cells the recurrence reads (j - 1 and j of row
    // d - 1, j - 1 of row d, j - 2 of row d - 2) sit at the same or the next place in their
    // rows. Every cell is capped at K + 1, "beyond the limit", which keeps each cell under the
    // limit exact. A row has one more cell at each end, always beyond the limit, so that no
    // cell needs a test of where it is; the row before the first (depth -1) is all beyond it.
    constexpr int kLargura = 2 * K + 1;
    constexpr int kPasso = kLargura + 2;
    constexpr std::uint8_t kAlem = K + 1;
    const auto n = static_cast<std::int64_t>(valor.size());
    const auto profundidadeMaxima =
        std::min<std::int64_t>(n + K, static_cast<std::int64_t>(maiorForma_));
    std::vector<std::uint8_t> linhas(static_cast<std::size_t>((profundidadeMaxima + 2) * kPasso),
                                     kAlem);
    // The value's characters between places that match no character, so that x[j], the value's
    // character j - 1, may be read for every j of a row and j - 1 (from -K to n + 2K). After
    // them, the prefix being walked: caminho[d] is its character d - 1 (caminho[0] matches
    // nothing either).
    constexpr std::int64_t kAntes = K + 1;
    const std::int64_t tamanhoValor = kAntes + n + 2 * K + 1;
    std::vector<std::int16_t> letras(
        static_cast<std::size_t>(tamanhoValor + profundidadeMaxima + 1), -1);
    for (std::int64_t i = 0; i < n; ++i) {
        letras[static_cast<std::size_t>(kAntes + i)] =
            static_cast<unsigned char>(valor[static_cast<std::size_t>(i)]);
    }
    std::int16_t* caminho = letras.data() + tamanhoValor;
    caminho[0] = -2;
    const std::int16_t* x = letras.data() + kAntes - 1;
    {
        std::uint8_t* linha0 = linhas.data() + kPasso;
        for (int o = K; o < kLargura && o - K <= n; ++o)
            linha0[1 + o] = static_cast<std::uint8_t>(o - K);
    }

    int limite = K;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pilha;  // node and depth
    pilha.reserve(256);
    const auto empilhaFilhos = [&](const No& no, std::uint32_t profundidade) {
        for (std::uint32_t f = 0; f < no.qtdFilhos; ++f) {
            const No& filho = nos_[no.primeiroFilho + f];
            // No form below it has a length within the limit of the value's.
            if (static_cast<std::int64_t>(filho.maiorAbaixo) + limite < n ||
                static_cast<std::int64_t>(filho.menorAbaixo) > n + limite) {
                continue;
            }
            pilha.emplace_back(no.primeiroFilho + f, profundidade);
        }
    };
    if (profundidadeMaxima > 0) empilhaFilhos(nos_[0], 1);
    while (!pilha.empty()) {
        const auto [indice, profundidade] = pilha.back();
        pilha.pop_back();
        const No& no = nos_[indice];
        const auto d = static_cast<std::int64_t>(profundidade);
        const int letra = static_cast<unsigned char>(no.letra);
        caminho[d] = static_cast<std::int16_t>(letra);
        const int anterior = caminho[d - 1];
        std::uint8_t* atual = linhas.data() + (d + 1) * kPasso;
        const std::uint8_t* acima = atual - kPasso;
        const std::uint8_t* acima2 = acima - kPasso;
        // The least distance any form below can have: through cell j, at least the cell plus
        // the difference between what is left of the value and what is left of the form.
        // (A swap that steps over row d costs no less than the path through its cell j - 1.)
        const std::int64_t restoMenor = static_cast<std::int64_t>(no.menorAbaixo) - d;
        const std::int64_t restoMaior = static_cast<std::int64_t>(no.maiorAbaixo) - d;
        std::int64_t cota = kAlem;
        for (int o = 0; o < kLargura; ++o) {
            const std::int64_t j = d - K + o;
            const std::int16_t* xj = x + j;  // xj[0] is x[j - 1], xj[-1] is x[j - 2]
            int celula = acima[1 + o] + (letra != xj[0] ? 1 : 0);
            celula = std::min(celula, acima[2 + o] + 1);
            celula = std::min(celula, atual[o] + 1);
            if (letra == xj[-1] && anterior == xj[0]) celula = std::min(celula, acima2[1 + o] + 1);
            if (j > n) celula = kAlem;
            const auto valorCelula = static_cast<std::uint8_t>(std::min<int>(celula, kAlem));
            atual[1 + o] = valorCelula;
            const std::int64_t resto = n - j;
            const std::int64_t diferenca = resto < restoMenor
                                               ? restoMenor - resto
                                               : (resto > restoMaior ? resto - restoMaior : 0);
            cota = std::min(cota, valorCelula + diferenca);
        }
        if (cota > limite) continue;
        if (no.posicao != kNenhuma && d + K >= n && d <= n + K) {
            const std::uint8_t distancia = atual[1 + n + K - d];
            if (distancia <= limite) Considera(melhores, {no.posicao, distancia}, maximo, limite);
        }
        if (d < profundidadeMaxima) empilhaFilhos(no, profundidade + 1);
    }
}

}  // namespace quenvara
