// Splitting a line into fields: the plain rule, and the streaming splitter the loader uses,
// which must give the same cells.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "apoio/SeparaCampos.h"
#include "base/Campos.h"
#include "base/Texto.h"
#include "validation/DivisorCampos.h"

namespace quenvara {
namespace {

using Campos = std::vector<std::string>;
using teste::SeparaCampos;

struct CasoSeparacao {
    std::string linha;
    Campos campos;
};

void PrintTo(const CasoSeparacao& caso, std::ostream* saida) {
    *saida << testing::PrintToString(caso.linha);
}

class SeparaCamposCasos : public ::testing::TestWithParam<CasoSeparacao> {};

TEST_P(SeparaCamposCasos, GivesTheFields) {
    EXPECT_EQ(SeparaCampos(GetParam().linha), GetParam().campos);
}

INSTANTIATE_TEST_SUITE_P(
    Regras, SeparaCamposCasos,
    ::testing::Values(CasoSeparacao{"a;b;c", {"a", "b", "c"}},
                      // Two ";" in a row, or a field of blanks, yield no field.
                      CasoSeparacao{"a;;b", {"a", "b"}}, CasoSeparacao{"a;   ;b", {"a", "b"}},
                      // Blanks before a field are dropped, inside and after it they stay.
                      CasoSeparacao{"  a b  ;  c", {"a b  ", "c"}},
                      // A tab is not skipped: a field of a tab is a field.
                      CasoSeparacao{"a;\t;b", {"a", "\t", "b"}},
                      // A ";" inside a quoted stretch does not split; the marks stay.
                      CasoSeparacao{"\"X;Y\";b", {"\"X;Y\"", "b"}},
                      CasoSeparacao{"'X;Y';b", {"'X;Y'", "b"}},
                      // A single unmatched mark makes the rest of the line one field.
                      CasoSeparacao{"D'AVILA;b;c", {"D'AVILA;b;c"}},
                      // The other mark takes over as the closing one.
                      CasoSeparacao{"'a\"b;c\";d", {"'a\"b;c\"", "d"}},
                      // A quote closed inside a field lets the next ";" split again.
                      CasoSeparacao{"x'y';'z;w", {"x'y'", "'z;w"}},
                      // A ";" at the end adds no field; an empty line or one of blanks has none.
                      CasoSeparacao{"a;b;", {"a", "b"}}, CasoSeparacao{"", {}},
                      CasoSeparacao{"   ", {}}, CasoSeparacao{";;;", {}},
                      // Carriage returns and line feeds end a field and are skipped before one.
                      CasoSeparacao{"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                      CasoSeparacao{"'a\r\nb'", {"'a\r\nb'"}},
                      // A character of code 0 ends the line.
                      CasoSeparacao{std::string("a;b\0;c", 6), {"a", "b"}},
                      CasoSeparacao{std::string("\0a", 2), {}},
                      // Other control and high bytes are ordinary characters.
                      CasoSeparacao{"\x1A;\xA0", {"\x1A", "\xA0"}}));

// The cells the loader derives from SeparaCampos: each field trimmed and cut to its width.
Campos CelulasEsperadas(std::string_view linha, const std::vector<int>& larguras) {
    Campos campos = SeparaCampos(linha);
    if (campos.size() > larguras.size()) campos.resize(larguras.size());
    for (std::size_t i = 0; i < campos.size(); ++i) {
        campos[i] = std::string(Apara(campos[i]).substr(0, static_cast<std::size_t>(larguras[i])));
    }
    return campos;
}

// The cells the splitter gives, fed the line in pieces of up to `maiorPedaco` bytes until
// nothing more can change them or what it says of the data after them (`ignorados`).
Campos CelulasDoDivisor(DivisorCampos& divisor, std::string_view linha, std::mt19937& aleatorio,
                        std::size_t maiorPedaco = 9, DadosIgnorados* ignorados = nullptr) {
    divisor.Inicia();
    std::size_t i = 0;
    while (i < linha.size() && !divisor.Decidido()) {
        const std::size_t n = std::uniform_int_distribution<std::size_t>(1, maiorPedaco)(aleatorio);
        divisor.Alimenta(linha.substr(i, n));
        i += n;
    }
    divisor.Termina();
    if (ignorados) *ignorados = divisor.Ignorados();
    Campos campos;
    for (std::size_t k = 0; k < divisor.QtdCampos(); ++k)
        campos.emplace_back(divisor.Campo(k));
    return campos;
}

std::string LinhaAleatoria(std::mt19937& aleatorio) {
    static const std::string kDificeis = std::string(";'\" \t\r\n\0\x1A\xA0\xE3\x81\xFF", 13);
    const int tamanho = std::uniform_int_distribution<int>(0, 400)(aleatorio);
    // Some lines are mostly separators and blanks, some mostly text, so that both short and
    // complete lines come up, with quotes now and then.
    const double dificil = std::uniform_real_distribution<double>(0.0, 0.5)(aleatorio);
    const double aspas = std::uniform_real_distribution<double>(0.0, 0.05)(aleatorio);
    std::uniform_real_distribution<double> sorte(0.0, 1.0);
    std::string linha;
    for (int i = 0; i < tamanho; ++i) {
        const double s = sorte(aleatorio);
        if (s < aspas) {
            linha += sorte(aleatorio) < 0.5 ? '\'' : '"';
        } else if (s < dificil) {
            // Bytes 0 are rarer, or every line would end early.
            char c = kDificeis[std::uniform_int_distribution<std::size_t>(0, 12)(aleatorio)];
            if (c == '\0' && sorte(aleatorio) < 0.8) c = ';';
            linha += c;
        } else if (s < dificil + 0.15) {
            linha += ';';
        } else {
            linha += static_cast<char>(std::uniform_int_distribution<int>('A', 'Z')(aleatorio));
        }
    }
    return linha;
}

TEST(DivisorCampos, GivesTheCellsOfSeparaCamposOnRandomLines) {
    const std::vector<int> larguras24(kLarguraCampo.begin() + 1, kLarguraCampo.begin() + 25);
    const std::vector<int> larguras3 = {3, 1, 5};  // few fields: the rest of the line is ignored
    DivisorCampos divisor24(larguras24);
    DivisorCampos divisor3(larguras3);
    std::mt19937 aleatorio(20080315);
    int completas = 0;
    int comDados[3] = {};
    for (int caso = 0; caso < 20000; ++caso) {
        const std::string linha = LinhaAleatoria(aleatorio);
        const Campos esperado24 = CelulasEsperadas(linha, larguras24);
        DadosIgnorados ignorados24 = DadosIgnorados::Nenhum;
        DadosIgnorados ignorados3 = DadosIgnorados::Nenhum;
        ASSERT_EQ(CelulasDoDivisor(divisor24, linha, aleatorio, 9, &ignorados24), esperado24)
            << "line: " << testing::PrintToString(linha);
        ASSERT_EQ(CelulasDoDivisor(divisor3, linha, aleatorio, 9, &ignorados3),
                  CelulasEsperadas(linha, larguras3))
            << "line: " << testing::PrintToString(linha);
        ASSERT_EQ(ignorados24, teste::DadosIgnoradosDaLinha(linha, 24))
            << "line: " << testing::PrintToString(linha);
        ASSERT_EQ(ignorados3, teste::DadosIgnoradosDaLinha(linha, 3))
            << "line: " << testing::PrintToString(linha);
        if (esperado24.size() == 24) ++completas;
        if (ignorados3 != DadosIgnorados::Nenhum) ++comDados[static_cast<int>(ignorados3)];
    }
    // The generator must reach lines with all fields, or the comparison misses the cut, and
    // lines with data after the fields, of both kinds.
    EXPECT_GT(completas, 1000);
    EXPECT_GT(comDados[1], 100);
    EXPECT_GT(comDados[2], 100);
}

// Whole lines and long pieces take the ways that compare sixteen bytes at a time, including the
// one for the stretch of a line before its first quote mark, CR, LF or code 0.
TEST(DivisorCampos, GivesTheSameCellsFromWholeLinesAndLongPieces) {
    const std::vector<int> larguras24(kLarguraCampo.begin() + 1, kLarguraCampo.begin() + 25);
    DivisorCampos divisor(larguras24);
    std::mt19937 aleatorio(20240229);
    for (int caso = 0; caso < 20000; ++caso) {
        std::string linha = LinhaAleatoria(aleatorio);
        if (caso % 2 == 0) {
            // Mostly plain text, quote marks and line ends rare: long stretches of plain fields.
            for (char& c : linha) {
                if ((c == '\'' || c == '"' || c == '\0' || c == '\r' || c == '\n') &&
                    aleatorio() % 8 != 0) {
                    c = 'q';
                }
            }
        }
        const Campos esperado = CelulasEsperadas(linha, larguras24);
        const DadosIgnorados dados = teste::DadosIgnoradosDaLinha(linha);
        for (std::size_t pedaco : {linha.size() + 1, std::size_t{64}}) {
            DadosIgnorados ignorados = DadosIgnorados::Nenhum;
            ASSERT_EQ(CelulasDoDivisor(divisor, linha, aleatorio, pedaco, &ignorados), esperado)
                << "line: " << testing::PrintToString(linha);
            ASSERT_EQ(ignorados, dados) << "line: " << testing::PrintToString(linha);
        }
    }
}

TEST(DivisorCampos, KeepsOnlyTheWidthAndTrimsWhatIsCut) {
    const std::vector<int> larguras = {3, 3, 3, 3};
    DivisorCampos divisor(larguras);
    divisor.Inicia();
    // "AB   " trims to AB; "AB  C" keeps "AB " (a non-blank follows the cut); a tab field is
    // a field trimmed to nothing.
    divisor.Alimenta(" AB   ;AB  C;\t;\t x\t");
    divisor.Termina();
    ASSERT_EQ(divisor.QtdCampos(), 4u);
    EXPECT_EQ(divisor.Campo(0), "AB");
    EXPECT_EQ(divisor.Campo(1), "AB ");
    EXPECT_EQ(divisor.Campo(2), "");
    EXPECT_EQ(divisor.Campo(3), "x");
}

TEST(DivisorCampos, AVeryLongFieldCostsNoMemory) {
    const std::vector<int> larguras = {4, 4};
    DivisorCampos divisor(larguras);
    divisor.Inicia();
    const std::string bloco(1 << 20, 'z');
    divisor.Alimenta("  abcdef");
    for (int i = 0; i < 64; ++i)
        divisor.Alimenta(bloco);
    divisor.Alimenta(";  q  ");
    divisor.Termina();
    ASSERT_EQ(divisor.QtdCampos(), 2u);
    EXPECT_EQ(divisor.Campo(0), "abcd");
    EXPECT_EQ(divisor.Campo(1), "q");
}

}  // namespace
}  // namespace quenvara
