// Fuzz target: the suggestions and the summary of the errors, on values and lists of any bytes.
//
// The input's lines (split at line feeds) are a faulty value, then the entries of a list. The
// index must answer as comparing the value with every entry does (normalised, the repeated and
// empty forms left out, within the limit of the value's length, nearest first then by position,
// at most three, each trimmed), also after the list grows; and the summary of error rows made
// of the lines must hold every row once, in its group, with the value its message quotes.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ApoioFuzz.h"
#include "base/CodigosErro.h"
#include "base/TabelaErros.h"
#include "base/Texto.h"
#include "summary/DistanciaOsa.h"
#include "summary/NormalizacaoSugestao.h"
#include "summary/ResumoErros.h"
#include "summary/SugestoesListas.h"

namespace quenvara::fuzz {
namespace {

std::vector<std::string> Linhas(std::string_view texto) {
    std::vector<std::string> linhas(1);
    for (char c : texto) {
        if (c == '\n') {
            linhas.emplace_back();
        } else {
            linhas.back().push_back(c);
        }
    }
    return linhas;
}

// A list's normal forms, and whether each is the first of its form (and not empty).
struct Formas {
    explicit Formas(const ListaTextos& lista) : lista(lista) {
        std::set<std::string> vistas;
        for (std::size_t i = 0; i < lista.Tamanho(); ++i) {
            formas.push_back(NormalizaParaSugestao(lista.Entrada(i)));
            primeira.push_back(!formas.back().empty() && vistas.insert(formas.back()).second);
        }
    }
    const ListaTextos& lista;
    std::vector<std::string> formas;
    std::vector<bool> primeira;
};

// Longer values (fields are at most 50 characters) are looked up all the same, but not compared
// with the whole list: the table of the plain distance grows with the product of the lengths.
constexpr std::size_t kMaiorComparado = 64;

// The suggestions by walking the whole list.
std::vector<Sugestao> PorTodaALista(const Formas& lista, std::string_view valor) {
    const std::string normalizado = NormalizaParaSugestao(valor);
    const int limite = LimiteSugestao(normalizado.size());
    std::vector<std::pair<std::size_t, std::size_t>> candidatas;  // distance, position
    for (std::size_t i = 0; i < lista.formas.size() && limite >= 0; ++i) {
        if (!lista.primeira[i]) continue;
        const std::string& forma = lista.formas[i];
        // Lengths too far apart are beyond the limit without the table.
        const std::size_t diferenca = forma.size() > normalizado.size()
                                          ? forma.size() - normalizado.size()
                                          : normalizado.size() - forma.size();
        if (diferenca > static_cast<std::size_t>(limite)) continue;
        const std::size_t distancia = DistanciaOsa(normalizado, forma);
        if (distancia <= static_cast<std::size_t>(limite)) candidatas.emplace_back(distancia, i);
    }
    std::sort(candidatas.begin(), candidatas.end());
    std::vector<Sugestao> sugestoes;
    for (std::size_t i = 0; i < candidatas.size() && i < kMaximoSugestoes; ++i) {
        sugestoes.push_back({std::string(Apara(lista.lista.Entrada(candidatas[i].second))),
                             static_cast<int>(candidatas[i].first)});
    }
    return sugestoes;
}

void ConfereResumo(const std::vector<std::string>& linhas, const ListasReferencia& listas,
                   SugestoesListas& sugestoes) {
    // The first lines under every code, and the first line once more under each, for a group
    // of two.
    constexpr std::size_t kLinhasNoResumo = 4;
    TabelaErros erros;
    std::int64_t registro = 0;
    std::vector<int> codigos;
    for (const DefinicaoErro& definicao : CodigosErro())
        codigos.push_back(definicao.codigo);
    codigos.push_back(0);
    for (std::size_t l = 0; l < linhas.size() && l < kLinhasNoResumo; ++l) {
        const std::string& linha = linhas[l];
        ++registro;
        for (int codigo : codigos)
            erros.Adiciona(registro, codigo, linha);
    }
    for (int codigo : codigos)
        erros.Adiciona(registro + 1, codigo, linhas.front());

    const ResumoErros resumo = MontaResumo(erros, listas, sugestoes);
    std::vector<Formas> formas;
    for (const DefinicaoErro& definicao : CodigosErro()) {
        if (definicao.lista) formas.emplace_back(listas.*(definicao.lista));
    }
    const auto FormasDe = [&](const ListaTextos& lista) -> const Formas& {
        return *std::find_if(formas.begin(), formas.end(),
                             [&](const Formas& f) { return &f.lista == &lista; });
    };
    std::int64_t linhasNosGrupos = 0;
    for (std::size_t g = 0; g < resumo.QtdGrupos(); ++g) {
        const GrupoResumo grupo = resumo.Grupo(g);
        Exige(!grupo.registros.empty(), "an empty group");
        Exige(std::is_sorted(grupo.registros.begin(), grupo.registros.end()),
              "record numbers out of the rows' order");
        linhasNosGrupos += grupo.Quantidade();
        if (g > 0) {
            const GrupoResumo antes = resumo.Grupo(g - 1);
            Exige(antes.Quantidade() > grupo.Quantidade() ||
                      (antes.Quantidade() == grupo.Quantidade() &&
                       (antes.PrimeiroRegistro() < grupo.PrimeiroRegistro() ||
                        (antes.PrimeiroRegistro() == grupo.PrimeiroRegistro() &&
                         antes.codigo <= grupo.codigo))),
                  "groups out of order");
        }
        Exige(grupo.valor.has_value() == MensagemUsaValor(grupo.codigo),
              "a value for a code that quotes none, or none for one that does");
        if (grupo.valor) {
            const std::string mensagem = grupo.Mensagem();
            const std::size_t primeiro = mensagem.find('\'');
            const std::size_t ultimo = mensagem.rfind('\'');
            Exige(primeiro != ultimo &&
                      mensagem.substr(primeiro + 1, ultimo - primeiro - 1) == *grupo.valor,
                  "the value is not what the message quotes");
        }
        const DefinicaoErro* definicao = DefinicaoDoErro(grupo.codigo);
        const bool deLista = grupo.valor && definicao && definicao->lista;
        Exige(deLista || grupo.sugestoes.empty(), "suggestions for a code that searches no list");
        if (deLista && grupo.valor->size() <= kMaiorComparado) {
            Exige(std::vector<Sugestao>(grupo.sugestoes.begin(), grupo.sugestoes.end()) ==
                      PorTodaALista(FormasDe(listas.*(definicao->lista)), *grupo.valor),
                  "the summary's suggestions differ");
        }
    }
    Exige(linhasNosGrupos == erros.QtdErros(), "rows lost or counted twice");
}

}  // namespace
}  // namespace quenvara::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace quenvara;
    using namespace quenvara::fuzz;
    const std::vector<std::string> linhas =
        Linhas(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
    const std::string& valor = linhas.front();

    ListasReferencia listas;
    std::vector<std::string> entradas(linhas.begin() + 1, linhas.end());
    listas.ListaMarcas.Define(entradas);
    listas.ListaPaises.Define(std::vector<std::string>(entradas.rbegin(), entradas.rend()));

    SugestoesListas sugestoes;
    const bool comparado = valor.size() <= kMaiorComparado;
    const std::vector<Sugestao> antes = sugestoes.Sugere(listas.ListaMarcas, valor);
    Exige(!comparado || antes == PorTodaALista(Formas(listas.ListaMarcas), valor),
          "the index differs from the whole list");
    // The value itself joins the list: now it is its own nearest entry (or an earlier entry of
    // the same normal form is), unless it is blank.
    listas.ListaMarcas.Adiciona(valor);
    Exige(!comparado || sugestoes.Sugere(listas.ListaMarcas, valor) ==
                            PorTodaALista(Formas(listas.ListaMarcas), valor),
          "the index did not follow the list");
    const std::vector<Sugestao> depois = sugestoes.Sugere(listas.ListaMarcas, valor);
    Exige(
        NormalizaParaSugestao(valor).empty() || (!depois.empty() && depois.front().distancia == 0),
        "a value in the list is not its own nearest entry");

    ConfereResumo(linhas, listas, sugestoes);
    return 0;
}
