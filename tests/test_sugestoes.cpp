// Suggestions for a value a list check did not find: the normal form, the distance, the limits
// by length, the order and the index that answers without walking the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "summary/DistanciaOsa.h"
#include "summary/IndiceSugestoes.h"
#include "summary/NormalizacaoSugestao.h"
#include "summary/SugestoesListas.h"

namespace quenvara {
namespace {

// Literals here are UTF-8, while the lists hold cp1252, one byte for each character. Without the
// conversion an accented letter would count as two characters in lengths and distances.
std::string Cp(std::string_view utf8) {
    return Utf8ParaCp1252(utf8);
}

// Builds a list from UTF-8 entries, keeping their order, blanks and repetitions, since the tests
// depend on all three.
ListaTextos Lista(const std::vector<std::string>& entradasUtf8) {
    std::vector<std::string> entradas;
    for (const std::string& entrada : entradasUtf8)
        entradas.push_back(Cp(entrada));
    ListaTextos lista;
    lista.Define(std::move(entradas));
    return lista;
}

// The suggested texts (UTF-8) for a value (UTF-8) from a list.
std::vector<std::string> Textos(const std::vector<Sugestao>& sugestoes) {
    std::vector<std::string> textos;
    for (const Sugestao& sugestao : sugestoes)
        textos.push_back(Cp1252ParaUtf8(sugestao.texto));
    return textos;
}

// Uses a new SugestoesListas for each call, so nothing is kept between queries. Tests about an
// index that outlives a change hold their own object.
std::vector<std::string> Sugere(const ListaTextos& lista, std::string_view valorUtf8) {
    SugestoesListas sugestoes;
    return Textos(sugestoes.Sugere(lista, Cp(valorUtf8)));
}

// What comparing the value with every entry gives, as the rules read: entries normalised,
// the empty ones and the repeated ones skipped, within the limit, nearest first then by
// position, at most three, each trimmed.
std::vector<Sugestao> PorTodaALista(const ListaTextos& lista, std::string_view valor) {
    // The limit comes from the normalised length: " abcd " has six characters but counts as four,
    // which allows one edit and not two.
    const std::string normalizado = NormalizaParaSugestao(valor);
    const int limite = LimiteSugestao(normalizado.size());
    struct Candidata {
        std::size_t distancia;
        // Position in the list, kept to fetch the entry as it was written, since the normal form
        // has lost its case and accents.
        std::size_t posicao;
    };
    std::vector<Candidata> candidatas;
    std::vector<std::string> vistas;
    for (std::size_t i = 0; i < lista.Tamanho(); ++i) {
        const std::string forma = NormalizaParaSugestao(lista.Entrada(i));
        if (forma.empty() || std::find(vistas.begin(), vistas.end(), forma) != vistas.end()) {
            continue;
        }
        // Remembered before the distance is looked at, so a later entry with the same form is
        // skipped whether or not this one is near enough.
        vistas.push_back(forma);
        const std::size_t distancia = DistanciaOsa(normalizado, forma);
        // The sign is tested first: the limit for an empty value is -1, which turns into a huge
        // number when cast to size_t and would let every entry in.
        if (limite >= 0 && distancia <= static_cast<std::size_t>(limite)) {
            candidatas.push_back({distancia, i});
        }
    }
    // Candidates were gathered in list order and the sort is stable, so equal distances stay in
    // that order without comparing positions.
    std::stable_sort(
        candidatas.begin(), candidatas.end(),
        [](const Candidata& a, const Candidata& b) { return a.distancia < b.distancia; });
    std::vector<Sugestao> sugestoes;
    for (std::size_t i = 0; i < candidatas.size() && i < 3; ++i) {
        sugestoes.push_back({std::string(Apara(lista.Entrada(candidatas[i].posicao))),
                             static_cast<int>(candidatas[i].distancia)});
    }
    return sugestoes;
}

// The entry with control characters gives its length, 7, because a plain literal would end at its
// first NUL and leave nothing to trim.
TEST(Sugestoes, NormalFormTrimsUpperCasesAndTakesTheAccentsAway) {
    struct Caso {
        std::string texto;  // cp1252
        std::string normal;
    } casos[] = {
        {Cp("  taurus\t\r\n"), "TAURUS"},
        {std::string("\0\x01\x1F X \0", 7), "X"},
        {Cp("ÀÁÂÃÄÅ àáâãäå"), "AAAAAA AAAAAA"},
        {Cp("Çç"), "CC"},
        {Cp("ÈÉÊËèéêë"), "EEEEEEEE"},
        {Cp("ÌÍÎÏìíîï"), "IIIIIIII"},
        {Cp("Ññ"), "NN"},
        {Cp("ÒÓÔÕÖØòóôõöø"), "OOOOOOOOOOOO"},
        {Cp("ÙÚÛÜùúûü"), "UUUUUUUU"},
        {Cp("ÝýŸÿ"), "YYYY"},
        {Cp("ŠšŽž"), "SSZZ"},
        // Upper-cased as the checks do, but no accent to take away.
        {Cp("æðþœ"), Cp("ÆÐÞŒ")},
        {Cp("ß µ × ÷ Æ"), Cp("ß µ × ÷ Æ")},
        // Only the codes 0 to 32 are trimmed: the no-break space stays.
        {Cp("\u00A0alemanha\u00A0"), Cp("\u00A0ALEMANHA\u00A0")},
        {Cp("Alemanha-Sul 2"), "ALEMANHA-SUL 2"},
        {"   ", ""},
        {"", ""},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(NormalizaParaSugestao(caso.texto), caso.normal) << Cp1252ParaUtf8(caso.texto);
    }
}

TEST(Sugestoes, NormalFormOfEveryCharacterIsStableAndIgnoresCase) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char normal = NormalizaCaractere(c);
        // Normalising twice changes nothing, so a form already normalised can be compared or
        // normalised again without harm.
        EXPECT_EQ(NormalizaCaractere(normal), normal) << b;
        // Upper-casing first must lead to the same character, for all 256 codes, or two spellings
        // differing only in case could get different forms.
        EXPECT_EQ(NormalizaCaractere(MaiusculaCp1252(c)), normal) << b;
        // Nothing outside the letters changes.
        if (b < 0x80 && !(b >= 'a' && b <= 'z')) {
            EXPECT_EQ(normal, c) << b;
        }
    }
}

// ABCD to BADC costs 2, one swap for each separate pair. ABC to CBA also costs 2, but as two
// replacements, because A and C are not neighbours.
TEST(Sugestoes, DistanceCountsASwapOfNeighboursAsOneEditAndNeverEditsItAgain) {
    struct Caso {
        std::string a;
        std::string b;
        std::size_t distancia;
    } casos[] = {
        {"", "", 0},
        {"", "ABC", 3},
        {"ABC", "ABC", 0},
        {"TAURSU", "TAURUS", 1},
        {"AB", "BA", 1},
        {"ABCD", "BADC", 2},
        {"ABC", "ACB", 1},
        {"ABC", "CBA", 2},
        // The swapped pair is not edited again: one swap and one insertion do not make it.
        {"CA", "ABC", 3},
        {"CA", "AC", 1},
        {"AC", "ABC", 1},
        {"KITTEN", "SITTING", 3},
        {"ALEMANIA", "ALEMANHA", 1},
        {"ALEMANIA", "ALBANIA", 2},
        {"9X19MM", "9X19", 2},
        {std::string("A\0B", 3), std::string("\0AB", 3), 1},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(DistanciaOsa(caso.a, caso.b), caso.distancia) << caso.a << " / " << caso.b;
        // The distance must be the same both ways, so it does not matter which of the two is the
        // value and which the entry.
        EXPECT_EQ(DistanciaOsa(caso.b, caso.a), caso.distancia) << caso.b << " / " << caso.a;
    }
}

TEST(Sugestoes, TheLimitGrowsWithTheLengthOfTheNormalValue) {
    // -1 lies below any distance, even 0, so an empty value matches nothing, not even an empty
    // entry.
    EXPECT_EQ(LimiteSugestao(0), -1);
    for (std::size_t n : {1u, 2u, 3u, 4u})
        EXPECT_EQ(LimiteSugestao(n), 1) << n;
    // The limit stops growing at 2, however long the value is.
    for (std::size_t n : {5u, 6u, 50u, 1000000u})
        EXPECT_EQ(LimiteSugestao(n), 2) << n;

    struct Caso {
        std::string valor;
        std::string entrada;
        bool sugerida;
    } casos[] = {
        {"A", "B", true},
        {"A", "BC", false},
        {"ABC", "ABD", true},
        {"ABC", "AXY", false},
        {"ABCD", "ABXD", true},
        {"ABCD", "ABXY", false},
        {"ABCD", "ABCDEF", false},
        // Counted on the normal form: blanks around and the accents do not count.
        {" abcd ", "ÀBXD", true},
        {"ABCDE", "ABXYE", true},
        {"ABCDE", "AXYZE", false},
        {"ABCDE", "ABC", true},
        {"ABCDE", "AB", false},
        {"ABCDEFGH", "ABCDEFGHIJ", true},
        {"ABCDE", "BACDE", true},
        // Nothing is near an empty value, and an entry empty once trimmed is near nothing.
        {"", "A", false},
        {"   ", "A", false},
        {"A", "   ", false},
        {"A", "", false},
    };
    for (const Caso& caso : casos) {
        // The list has a single entry, so the size is 1 when it is near enough and 0 when not. For
        // example, ABCDE reaches ABC with two deletions, its limit, but would need three for AB.
        EXPECT_EQ(Sugere(Lista({caso.entrada}), caso.valor).size(), caso.sugerida ? 1u : 0u)
            << caso.valor << " / " << caso.entrada;
    }
}

TEST(Sugestoes, AMisspeltBrandAndCountry) {
    const ListaTextos marcas = Lista({"CBC", "TAURUS", "ROSSI", "GLOCK"});
    // The last two letters are swapped, one edit, and the other brands are beyond the limit of 2.
    EXPECT_EQ(Sugere(marcas, "TAURSU"), std::vector<std::string>{"TAURUS"});
    EXPECT_EQ(Sugere(marcas, "taurus"), std::vector<std::string>{"TAURUS"});
    const ListaTextos paises = Lista({"BRASIL", "ALBÂNIA", "ALEMANHA", "ARGENTINA", "ARMÊNIA"});
    // ALBÂNIA comes first in the list but is two edits away, against one for ALEMANHA, so distance
    // outranks position. The accent costs nothing.
    EXPECT_EQ(Sugere(paises, "ALEMANIA"), (std::vector<std::string>{"ALEMANHA", "ALBÂNIA"}));
}

TEST(Sugestoes, NearestFirstThenByPositionAtMostThreeEachTrimmed) {
    // Against ABCDEF the distances are 2, 1, 1, 0 and 1 in list order.
    const ListaTextos lista = Lista({"ABCDXY", "ABCDEX", "XBCDEF", "  abcdef  ", "ABQDEF"});
    SugestoesListas sugestoes;
    // Four entries are at distance 1 or less, but only three fit: the exact one moves to the
    // front, and ABQDEF, last of those at distance 1, is left out. The text keeps its lower case
    // and loses its blanks.
    EXPECT_EQ(sugestoes.Sugere(lista, "ABCDEF"),
              (std::vector<Sugestao>{{"abcdef", 0}, {"ABCDEX", 1}, {"XBCDEF", 1}}));
    // ABCDXY needs one swap and ABCDEX one replacement, so they tie and list order decides; abcdef
    // needs two replacements.
    EXPECT_EQ(sugestoes.Sugere(lista, "ABCDYX"),
              (std::vector<Sugestao>{{"ABCDXY", 1}, {"ABCDEX", 1}, {"abcdef", 2}}));
    // Fewer than three when fewer are near.
    EXPECT_EQ(sugestoes.Sugere(lista, "ZZQDEF"), (std::vector<Sugestao>{{"ABQDEF", 2}}));
}

TEST(Sugestoes, OfEntriesWithTheSameNormalFormOnlyTheFirstIsSuggested) {
    // Five entries but only two normal forms: the first three share one and the last two the
    // other.
    const ListaTextos lista = Lista({"Taurus", "TAURUS", " taurús ", "TAURUX", "TÁURUX"});
    SugestoesListas sugestoes;
    // Two results although five entries are within the limit: repeated forms take no place among
    // the three, and each form is shown as its first entry wrote it.
    EXPECT_EQ(sugestoes.Sugere(lista, "TAURSU"),
              (std::vector<Sugestao>{{"Taurus", 1}, {"TAURUX", 2}}));
    EXPECT_EQ(sugestoes.Sugere(lista, Cp("táurus")),
              (std::vector<Sugestao>{{"Taurus", 0}, {"TAURUX", 1}}));
}

TEST(Sugestoes, EachNotFoundCodeSearchesItsOwnList) {
    // Each list gets one entry of its own, so the text that comes back tells which list was
    // searched.
    ListasReferencia listas;
    listas.ListaPaises.Define({"PAIS"});
    // The left side of this relation is exactly the value asked for below, yet the answer expected
    // is PAIS, from ListaPaises.
    listas.ListaPRelacionados.Define({"PAIX <--> PAIS"});
    listas.ListaUf.Define({"UF"});
    listas.ListaMarcas.Define({"MARCA"});
    listas.ListaEspecies.Define({"ESPECIE"});
    listas.ListaModelos.Define({"MODELO"});
    listas.ListaCalibres.Define({"CALIBRE"});
    SugestoesListas sugestoes;
    const struct {
        int codigo;
        std::string valor;
        std::vector<std::string> sugeridas;
    } casos[] = {
        {kErroPaisNaoEncontrado, "paix", {"PAIS"}},
        {kErroUfNaoEncontrada, "uh", {"UF"}},
        {kErroMarcaNaoEncontrada, "marka", {"MARCA"}},
        {kErroEspecieNaoEncontrada, "especia", {"ESPECIE"}},
        {kErroModeloNaoEncontrado, "modelo1", {"MODELO"}},
        {kErroCalibreNaoEncontrado, "calibr", {"CALIBRE"}},
        // The same value asked for another list finds nothing there.
        {kErroMarcaNaoEncontrada, "calibr", {}},
        // Codes that search no list.
        {kErroFormatoDataGeracao, "MARCA", {}},
        {kErroMarcaObrigatoria, "MARCA", {}},
        {kErroCnpjCpfIncorreto, "MARCA", {}},
        {0, "MARCA", {}},
        {22, "MARCA", {}},
        {-1, "MARCA", {}},
        {1000, "MARCA", {}},
    };
    // For the codes without a list the value is MARCA, an exact entry of ListaMarcas, so an empty
    // answer shows that no search was made rather than that nothing was near.
    for (const auto& caso : casos) {
        EXPECT_EQ(Textos(sugestoes.Sugere(listas, caso.codigo, caso.valor)), caso.sugeridas)
            << caso.codigo << " " << caso.valor;
    }
}

TEST(Sugestoes, TheIndexFollowsTheListAsItChanges) {
    ListaTextos lista = Lista({"TAURUS"});
    // One object serves all the queries while the list changes under it. An index kept from an
    // earlier query without noticing the change would give the old answers.
    SugestoesListas sugestoes;
    EXPECT_EQ(Textos(sugestoes.Sugere(lista, "TAURSX")), std::vector<std::string>{"TAURUS"});
    lista.Adiciona("TAURSX ");
    // The new entry matches exactly once its trailing blank is trimmed, and goes ahead of the
    // older one, now at distance 2 by two replacements.
    EXPECT_EQ(sugestoes.Sugere(lista, "TAURSX"),
              (std::vector<Sugestao>{{"TAURSX", 0}, {"TAURUS", 2}}));
    lista.Define({"GLOCK"});
    EXPECT_TRUE(sugestoes.Sugere(lista, "TAURSX").empty());
    EXPECT_EQ(Textos(sugestoes.Sugere(lista, "GLOCX")), std::vector<std::string>{"GLOCK"});
    // Emptying the list must also drop the old index, or the entry found just above would still be
    // suggested.
    lista.Define({});
    EXPECT_TRUE(sugestoes.Sugere(lista, "GLOCX").empty());
}

TEST(Sugestoes, TheIndexAnswersAsComparingWithEveryEntryDoes) {
    // Small alphabets with accents and blanks, so that many entries are near each value.
    std::mt19937 aleatorio(18);
    // In cp1252 each of these characters is one byte, so picking a byte at random picks a whole
    // character. A with its accents and cases folds to one letter, which makes repeated forms
    // common.
    const std::string letras = Cp("ABab áÁ-");
    const auto texto = [&](std::size_t maximo) {
        // The length may be 0, so empty values and entries turn up, and with up to 10 characters
        // all three limits, -1, 1 and 2, come into play.
        std::string t(std::uniform_int_distribution<std::size_t>(0, maximo)(aleatorio), ' ');
        for (char& c : t)
            c = letras[std::uniform_int_distribution<std::size_t>(0, letras.size() - 1)(aleatorio)];
        return t;
    };
    for (int rodada = 0; rodada < 200; ++rodada) {
        std::vector<std::string> entradas(std::uniform_int_distribution<int>(0, 60)(aleatorio));
        for (std::string& entrada : entradas)
            entrada = texto(9);
        ListaTextos lista;
        lista.Define(entradas);
        // Made once per round, so the 40 queries run against the same unchanged list; with 200
        // rounds that is 8000 comparisons with the plain walk.
        SugestoesListas sugestoes;
        for (int consulta = 0; consulta < 40; ++consulta) {
            const std::string valor = texto(10);
            ASSERT_EQ(sugestoes.Sugere(lista, valor), PorTodaALista(lista, valor))
                << "rodada " << rodada << ", valor '" << valor << "'";
        }
    }
}

TEST(Sugestoes, HostileValuesAndListsGiveAnAnswerWithoutTrouble) {
    // Every byte, as a value and as entries.
    std::string todos;
    std::vector<std::string> entradas;
    for (int b = 0; b < 256; ++b) {
        todos.push_back(static_cast<char>(b));
        entradas.push_back(std::string(1, static_cast<char>(b)) + "XYZ");
    }
    ListaTextos lista;
    lista.Define(entradas);
    SugestoesListas sugestoes;
    // The 33 codes from 0 to 32 at the start are trimmed, which leaves 223 characters against
    // entries of at most four: far beyond the limit of 2.
    EXPECT_TRUE(sugestoes.Sugere(lista, todos).empty());
    for (int b = 0; b < 256; ++b) {
        // For codes 0 to 32 the first byte is trimmed away, leaving XYQ against XYZ, one
        // replacement. Other codes keep it and compare four characters.
        const std::string valor = std::string(1, static_cast<char>(b)) + "XYQ";
        ASSERT_EQ(sugestoes.Sugere(lista, valor), PorTodaALista(lista, valor)) << b;
    }

    // A value of a megabyte, against short entries and against entries as long.
    std::string longo;
    // Ends at 1,048,580 characters, the first multiple of ten not below 2^20. A full distance
    // table for two such texts would have about 10^12 cells, so a search that ignored the limit
    // would not finish in reasonable time.
    while (longo.size() < (1u << 20))
        longo += "ABCDEFGHIJ";
    EXPECT_TRUE(sugestoes.Sugere(lista, longo).empty());
    std::string quase = longo;
    // The swap turns AB into BA, one edit, and the Q replaces an A far from there, a second one.
    // With the two K added at the end of the other entry, both lie exactly at the limit of 2 and
    // keep their list order.
    std::swap(quase[1000], quase[1001]);
    quase[500000] = 'Q';
    ListaTextos longa;
    longa.Define({"K", quase, longo + "KK"});
    EXPECT_EQ(sugestoes.Sugere(longa, longo),
              (std::vector<Sugestao>{{quase, 2}, {longo + "KK", 2}}));

    // An empty list, and a list of blank entries.
    ListaTextos vazia;
    EXPECT_TRUE(sugestoes.Sugere(vazia, "TAURUS").empty());
    ListaTextos brancas;
    // All four normalise to nothing, NUL included, so the list has entries but none that can be
    // suggested, even for an empty value.
    brancas.Define({"", " ", "\t\r\n", std::string(3, '\0')});
    EXPECT_TRUE(sugestoes.Sugere(brancas, "A").empty());
    EXPECT_TRUE(sugestoes.Sugere(brancas, "").empty());
}

TEST(Sugestoes, TheIndexKeepsOneNodePerCharacterOfTheDistinctForms) {
    // "ABC " repeats a form and the empty entry has none, so six entries give four forms. Shared
    // beginnings share nodes: abd adds only its D, and AB adds nothing because it lies on the way
    // to ABC.
    const IndiceSugestoes indice(Lista({"ABC", "abd", "ABC ", "", "AB", "X"}));
    EXPECT_EQ(indice.QtdFormas(), 4u);  // ABC, ABD, AB, X
    // The root, A, B, C, D and X.
    EXPECT_EQ(indice.QtdNos(), 6u);
    // An index built from no list can be searched and simply finds nothing.
    EXPECT_TRUE(IndiceSugestoes().Busca("ABC").empty());
    // With 0 as the second argument the answer is empty even though ABC itself is in the index.
    EXPECT_TRUE(indice.Busca("ABC", 0).empty());
}

}  // namespace
}  // namespace quenvara
