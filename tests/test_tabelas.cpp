/*
 * Fills record, error and text containers through their public calls and reads the contents back.
 * In both tables the data rows count from 1, and a cell asked for outside them reads as an empty
 * text instead of failing, while positions in a ListaTextos count from 0. Each test builds its own
 * object, so nothing passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "base/CodigosErro.h"
#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
#include "base/TabelaRegistros.h"

namespace quenvara {
namespace {

// Each field gets a text made from its own column number, such as "c24" in column 24, so a value
// read from the wrong column shows up. Column 0 does the same for the row.
CelulasRegistro Registro(int numero, std::string_view status) {
    CelulasRegistro celulas;
    celulas[0] = std::to_string(numero);
    for (int c = 1; c <= kUltimoCampo; ++c)
        celulas[c] = "c" + std::to_string(c);
    celulas[kColunaStatus] = status;
    return celulas;
}

TEST(TabelaRegistros, AnEmptyTableHasNoRow) {
    TabelaRegistros tabela;
    EXPECT_EQ(tabela.QtdRegistros(), 0);
    for (const std::int64_t linha : {0, 1}) {
        EXPECT_EQ(tabela.Celula(0, linha), "") << linha;
        EXPECT_EQ(tabela.Celula(kColunaStatus, linha), "") << linha;
        EXPECT_FALSE(tabela.Faltoso(linha)) << linha;
    }
}

TEST(TabelaRegistros, KeepsEveryCellOfManyRecords) {
    TabelaRegistros tabela;
    std::string longo(300000, 'x');  // larger than nothing but smaller than a block
    for (int r = 1; r <= 5000; ++r) {
        // Multiples of 3 get kStatusNao, which is why Faltoso is expected to be true for row 3 and
        // false for row 4.
        CelulasRegistro celulas = Registro(r, r % 3 ? kStatusSim : kStatusNao);
        if (r == 4000) celulas[kColunaPais] = longo;
        tabela.Adiciona(celulas);
    }
    std::string enorme(3u << 20, 'y');  // a record larger than a block
    CelulasRegistro grande = Registro(5001, kStatusSim);
    grande[kColunaPais] = enorme;
    tabela.Adiciona(grande);

    EXPECT_EQ(tabela.QtdRegistros(), 5001);
    EXPECT_EQ(tabela.Celula(0, 1234), "1234");
    EXPECT_EQ(tabela.Celula(24, 4999), "c24");
    EXPECT_EQ(tabela.Celula(kColunaPais, 4000), longo);
    EXPECT_EQ(tabela.Celula(kColunaPais, 5001), enorme);
    EXPECT_TRUE(tabela.Faltoso(3));
    EXPECT_FALSE(tabela.Faltoso(4));
    EXPECT_EQ(tabela.Celula(kColunaStatus, 5002), "");
}

// The rows are found through blocks of doubling size (4096 rows, then 8192, ...): every row
// must read back, on both sides of each block boundary.
TEST(TabelaRegistros, FindsEveryRowAcrossItsRowBlocks) {
    TabelaRegistros tabela;
    VistasRegistro celulas;
    const int total = 4096 + 8192 + 16384 + 3;
    for (int r = 1; r <= total; ++r) {
        const std::string numero = std::to_string(r);
        // The cell is only a view of numero, which dies at the end of each turn. The reads in the
        // second loop therefore hold only if Adiciona copied the text.
        celulas[0] = numero;
        celulas[kColunaStatus] = r % 2 ? kStatusSim : kStatusNao;
        tabela.Adiciona(celulas);
    }
    ASSERT_EQ(tabela.QtdRegistros(), total);
    for (int r = 1; r <= total; ++r) {
        ASSERT_EQ(tabela.Celula(0, r), std::to_string(r)) << "row " << r;
        ASSERT_EQ(tabela.Faltoso(r), r % 2 == 0) << "row " << r;
    }
    tabela.Limpa();
    EXPECT_EQ(tabela.QtdRegistros(), 0);
    EXPECT_EQ(tabela.Celula(0, 1), "");
}

TEST(TabelaRegistros, GivesAWholeRowAsItsCellsOneByOne) {
    TabelaRegistros tabela;
    CelulasRegistro longo = Registro(1, kStatusNao);
    longo[kColunaRazaoSocial] = std::string(200, 'r');  // a length written in two bytes
    longo[kColunaCep] = "";
    tabela.Adiciona(longo);
    tabela.Adiciona(Registro(2, kStatusSim));
    // Only rows 1 and 2 exist; the others check that both ways of reading agree outside the table
    // too.
    for (std::int64_t linha : {0, 1, 2, 3, 4, -1}) {
        const VistasRegistro celulas = tabela.Celulas(linha);
        for (int coluna = 0; coluna < kColunasRegistro; ++coluna) {
            EXPECT_EQ(celulas[static_cast<std::size_t>(coluna)], tabela.Celula(coluna, linha))
                << "row " << linha << ", column " << coluna;
        }
    }
    // The loop compares two readers that could share a mistake, so one long cell is also held
    // against its known value.
    EXPECT_EQ(tabela.Celulas(1)[kColunaRazaoSocial], std::string(200, 'r'));
}

TEST(TabelaErros, ComposesMessagesAndKeepsOrder) {
    TabelaErros erros;
    erros.Adiciona(7, kErroMarcaNaoEncontrada, "D'AVILA ");
    // This message has no place for a value, so the third argument must not show up in it.
    erros.Adiciona(7, kErroUfObrigatoria, "ignored");
    erros.Adiciona(9, kErroUfNaoEncontrada, "");
    ASSERT_EQ(erros.QtdErros(), 3);
    EXPECT_EQ(erros.Celula(0, 0), "");
    EXPECT_EQ(erros.Celula(1, 1), "A Marca 'D'AVILA ' não foi encontrada na listagem"_cp);
    EXPECT_EQ(erros.Celula(2, 1), "3");
    EXPECT_EQ(erros.Celula(1, 2), "A UF é um campo obrigatório."_cp);
    EXPECT_EQ(erros.Celula(0, 3), "9");
    EXPECT_EQ(erros.Celula(1, 3), "A UF '' não foi encontrado na listagem"_cp);
    EXPECT_EQ(erros.Celula(0, 4), "");
}

TEST(ListaTextos, SearchIgnoresCaseButNotBlanks) {
    ListaTextos paises;
    paises.Define({"BRASIL", "ALEMANHA", "alemanha"});
    // Positions 1 and 2 both match without regard to case; the first one wins.
    EXPECT_EQ(paises.Busca("alemanha"), 1);
    EXPECT_EQ(paises.Busca("alemanha "), -1);
    paises.Adiciona(std::string("PERÚ"_cp));
    EXPECT_EQ(paises.Busca("perú"_cp), 3);
    EXPECT_EQ(paises.Busca("peru"), -1);
}

TEST(ListaTextos, TrimmedLookupsFollowChanges) {
    ListaTextos marcas;
    marcas.Define({"  TAURUS\t", "", "CBC"});
    EXPECT_TRUE(marcas.ContemAparado("TAURUS"));
    EXPECT_FALSE(marcas.ContemAparado("taurus"));
    EXPECT_TRUE(marcas.ContemAparado(""));
    EXPECT_TRUE(marcas.ContemAparadoMaiusculo("CBC"));
    EXPECT_FALSE(marcas.ContemAparado("GLOCK"));
    const auto versao = marcas.Versao();
    marcas.Adiciona(" GLOCK");
    EXPECT_NE(marcas.Versao(), versao);
    // The same search failed before Adiciona, so an answer remembered from then must not survive
    // the change.
    EXPECT_TRUE(marcas.ContemAparado("GLOCK"));
}

}  // namespace
}  // namespace quenvara
