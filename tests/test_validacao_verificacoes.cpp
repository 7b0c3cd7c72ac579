// The record checks: codes, messages, the record status and the counter; and the mapping of
// used country names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apoio/ApoioValidacao.h"
#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "validation/BuscaPaisRelacionado.h"
#include "validation/Validacoes.h"

namespace quenvara {
namespace {

// The defaulted comparison covers both code and message, which lets whole vectors of rows be
// compared in order.
struct Linha {
    int codigo;
    std::string mensagem;
    bool operator==(const Linha&) const = default;
};

// Googletest finds this overload by argument type and uses it when a comparison fails. Rows hold
// Windows-1252 text by then, so the message is turned into UTF-8 to be readable.
void PrintTo(const Linha& linha, std::ostream* saida) {
    *saida << linha.codigo << " \"" << Cp1252ParaUtf8(linha.mensagem) << '"';
}

using Verificacao = std::function<void(ContextoValidacao&, std::string_view)>;

// `valor` and the messages are written in UTF-8 here, and the test converts them before use. An
// empty `linhas` means that the value passes. `nome` only labels the case in failure output, so
// many cases may share it.
struct CasoVerificacao {
    std::string nome;
    Verificacao verificacao;
    std::string valor;
    std::vector<Linha> linhas;
};

void PrintTo(const CasoVerificacao& caso, std::ostream* saida) {
    *saida << caso.nome << "(\"" << Cp1252ParaUtf8(caso.valor) << "\")";
}

// ValidaObrigatorio takes the code as a third argument, so this wraps it into the two-argument
// form the cases store. The code is captured by value, because the returned function outlives this
// call.
Verificacao Obrigatorio(int codigo) {
    return [codigo](ContextoValidacao& c, std::string_view v) { ValidaObrigatorio(c, v, codigo); };
}

std::string Cp(std::string_view utf8) {
    return Utf8ParaCp1252(utf8);
}

class Verificacoes : public ::testing::TestWithParam<CasoVerificacao> {};

// What the checks see: the lists, an error table, and the record being checked.
struct Ambiente {
    // `contexto` is built from the two members above it, and members are initialised in the order
    // they are declared, so it has to stay last. It works on these very objects: a list changed
    // later through `listas` is seen by the next check.
    ListasReferencia listas;
    TabelaErros erros;
    ContextoValidacao contexto{listas, erros};
};

TEST_P(Verificacoes, WriteTheirRows) {
    const CasoVerificacao& caso = GetParam();
    Ambiente a;
    teste::DefineListasPadrao(a.listas);
    // The record number given here must appear, as the text "12", in the first column of every row
    // the check writes.
    a.contexto.IniciaRegistro(12);

    // The converted text is a temporary that lives until the end of this statement, so the view
    // passed to the check stays valid for the whole call.
    caso.verificacao(a.contexto, Cp(caso.valor));

    std::vector<Linha> linhas;
    for (std::int64_t l = 1; l <= a.erros.QtdErros(); ++l) {
        EXPECT_EQ(a.erros.Celula(0, l), "12");
        linhas.push_back({a.erros.Codigo(l), a.erros.Mensagem(l)});
    }
    std::vector<Linha> esperado;
    for (const Linha& linha : caso.linhas)
        esperado.push_back({linha.codigo, Cp(linha.mensagem)});
    EXPECT_EQ(linhas, esperado);
    // The record must be marked faulty exactly when a row is expected, so a check that writes a
    // row without setting the mark fails here, and so does one that marks a good value.
    EXPECT_EQ(a.contexto.faltoso, !esperado.empty());
}

// Messages quote the value as it was given, blanks included, even where the search trims it:
// "ALEMANHA X " keeps its last space. A blank value normally gives just the "required" row, but a
// blank state code gives 8 and then 2, in that order. For dates, "15/03/200 " has ten characters
// but only nine once trimmed, so it fails, while "ABCDEFGHIJ" passes.
INSTANTIATE_TEST_SUITE_P(
    Codigos, Verificacoes,
    ::testing::Values(
        // Country: trimmed and upper-cased on both sides; accents count.
        CasoVerificacao{"ValidaPais", ValidaPais, "BRASIL", {}},
        CasoVerificacao{"ValidaPais", ValidaPais, " brasil\t", {}},
        CasoVerificacao{"ValidaPais", ValidaPais, "Brasil", {}},
        CasoVerificacao{"ValidaPais", ValidaPais, "", {{9, "O país é um campo obrigatório."}}},
        CasoVerificacao{"ValidaPais", ValidaPais, " \t ", {{9, "O país é um campo obrigatório."}}},
        CasoVerificacao{"ValidaPais",
                        ValidaPais,
                        "perú",
                        {{1, "O país 'perú' não foi encontrado na listagem"}}},
        CasoVerificacao{"ValidaPais",
                        ValidaPais,
                        "ALEMANHA X ",
                        {{1, "O país 'ALEMANHA X ' não foi encontrado na listagem"}}},
        // State code: byte for byte; a blank one is also searched for.
        CasoVerificacao{"ValidaUF", ValidaUF, " SP ", {}},
        CasoVerificacao{
            "ValidaUF", ValidaUF, "sp", {{2, "A UF 'sp' não foi encontrado na listagem"}}},
        CasoVerificacao{
            "ValidaUF",
            ValidaUF,
            "",
            {{8, "A UF é um campo obrigatório."}, {2, "A UF '' não foi encontrado na listagem"}}},
        CasoVerificacao{
            "ValidaUF",
            ValidaUF,
            " ",
            {{8, "A UF é um campo obrigatório."}, {2, "A UF ' ' não foi encontrado na listagem"}}},
        // Dates: only the trimmed length is tested.
        CasoVerificacao{"ValidaDataGeracao", ValidaDataGeracao, "15/03/2008", {}},
        CasoVerificacao{"ValidaDataGeracao", ValidaDataGeracao, "ABCDEFGHIJ", {}},
        CasoVerificacao{
            "ValidaDataGeracao", ValidaDataGeracao, "", {{10, "A Data é um campo obrigatório."}}},
        CasoVerificacao{"ValidaDataGeracao",
                        ValidaDataGeracao,
                        "1/2/2003",
                        {{7, "A Data '1/2/2003' não está no Formato dd/mm/yyyy."}}},
        CasoVerificacao{"ValidaDataGeracao",
                        ValidaDataGeracao,
                        "15/03/200 ",
                        {{7, "A Data '15/03/200 ' não está no Formato dd/mm/yyyy."}}},
        CasoVerificacao{"ValidaDataNota", ValidaDataNota, "05/03/2008", {}},
        CasoVerificacao{
            "ValidaDataNota", ValidaDataNota, "\t", {{26, "A Data é um campo obrigatório."}}},
        CasoVerificacao{"ValidaDataNota",
                        ValidaDataNota,
                        "5/3/08",
                        {{25, "A Data '5/3/08' não está no Formato dd/mm/yyyy."}}},
        // Brand, kind, model, calibre: trimmed, letter case significant.
        CasoVerificacao{"ValidaMarca", ValidaMarca, " TAURUS\t", {}},
        CasoVerificacao{"ValidaMarca",
                        ValidaMarca,
                        "taurus",
                        {{3, "A Marca 'taurus' não foi encontrada na listagem"}}},
        CasoVerificacao{"ValidaMarca",
                        ValidaMarca,
                        "TAU RUS",
                        {{3, "A Marca 'TAU RUS' não foi encontrada na listagem"}}},
        CasoVerificacao{"ValidaMarca",
                        ValidaMarca,
                        "D'AVILA",
                        {{3, "A Marca 'D'AVILA' não foi encontrada na listagem"}}},
        CasoVerificacao{"ValidaMarca", ValidaMarca, "", {{11, "A Marca é um campo obrigatório."}}},
        CasoVerificacao{"ValidaEspecie", ValidaEspecie, "REVOLVER", {}},
        CasoVerificacao{"ValidaEspecie",
                        ValidaEspecie,
                        "FACA",
                        {{4, "A Espécie 'FACA' não foi encontrada na listagem"}}},
        CasoVerificacao{
            "ValidaEspecie", ValidaEspecie, " ", {{12, "A Espécie é um campo obrigatório."}}},
        CasoVerificacao{"ValidaModelo", ValidaModelo, "G17", {}},
        CasoVerificacao{"ValidaModelo",
                        ValidaModelo,
                        "G 17",
                        {{5, "O Modelo 'G 17' não foi encontrado na listagem"}}},
        CasoVerificacao{
            "ValidaModelo", ValidaModelo, "", {{13, "O Modelo é um campo obrigatório."}}},
        CasoVerificacao{"ValidaCalibre", ValidaCalibre, ".38 SPL", {}},
        CasoVerificacao{"ValidaCalibre",
                        ValidaCalibre,
                        ".22",
                        {{6, "O Calibre '.22' não foi encontrado na listagem"}}},
        CasoVerificacao{
            "ValidaCalibre", ValidaCalibre, "", {{14, "O Calibre é um campo obrigatório."}}},
        // Fields that only have to be filled.
        CasoVerificacao{"ValidaObrigatorio", Obrigatorio(15), "x", {}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(15),
                        "",
                        {{15, "O TIPO_NEGOCIO_FABRICA é um campo obrigatório."}}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(16),
                        " ",
                        {{16, "O Código da Fábrica é um campo obrigatório."}}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(17),
                        "",
                        {{17, "O número de série é um campo obrigatório."}}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(18),
                        "",
                        {{18, "A situação da arma é um campo obrigatório."}}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(19),
                        "",
                        {{19, "O número da nota fiscal de venda é um campo obrigatório."}}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(20),
                        "",
                        {{20, "A razão social do comprador é um campo obrigatório."}}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(21),
                        "",
                        {{21, "O endereço do comprador um campo obrigatório."}}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(23),
                        "",
                        {{23, "O município do comprador é um campo obrigatório."}}},
        CasoVerificacao{"ValidaObrigatorio",
                        Obrigatorio(24),
                        "",
                        {{24, "O CEP do comprador é um campo obrigatório."}}}));

// No list is defined here, so even values the standard lists accept are not found. Three calls
// give four rows: 3 for the brand, 1 for the country, then 8 and 2 for the blank state, which is
// both missing and searched for.
TEST(Verificacoes, AnEmptyListFailsEveryFilledValue) {
    Ambiente a;
    ValidaMarca(a.contexto, "TAURUS");
    ValidaPais(a.contexto, "BRASIL");
    ValidaUF(a.contexto, "");
    ASSERT_EQ(a.erros.QtdErros(), 4);
    EXPECT_EQ(a.erros.Codigo(1), 3);
    EXPECT_EQ(a.erros.Codigo(2), 1);
    EXPECT_EQ(a.erros.Codigo(3), 8);
    EXPECT_EQ(a.erros.Codigo(4), 2);
}

// The entry of two spaces and the value of one space are both empty once trimmed, so the search
// succeeds and row 2 is not written. The "required" row does not depend on the list and remains.
TEST(Verificacoes, ABlankStateEntryLetsABlankStatePassTheSearch) {
    Ambiente a;
    a.listas.ListaUf.Define({"SP", "  "});
    ValidaUF(a.contexto, " ");
    ASSERT_EQ(a.erros.QtdErros(), 1);
    EXPECT_EQ(a.erros.Codigo(1), 8);
}

// The first check fails and writes the only row; the second must find the brand just added. If the
// search kept what it had prepared for the first check, there would be two rows.
TEST(Verificacoes, ListChangesAreSeenByTheNextCheck) {
    Ambiente a;
    teste::DefineListasPadrao(a.listas);
    ValidaMarca(a.contexto, "RUGER");
    a.listas.ListaMarcas.Adiciona("RUGER");
    ValidaMarca(a.contexto, "RUGER");
    EXPECT_EQ(a.erros.QtdErros(), 1);
}

// The lists stay empty, so the answer depends on the name alone and not on the official list.
// ValidaPais accepts a country with blanks around it, but this test does not, so a caller that
// wants "BRASIL " to count must trim it first.
TEST(Verificacoes, OnlyABuyerInBrazilHasTheCnpjChecked) {
    Ambiente a;
    ContextoValidacao& contexto = a.contexto;
    EXPECT_TRUE(CompradorNoBrasil(contexto, "brasil"));
    EXPECT_TRUE(CompradorNoBrasil(contexto, "BrAsIl"));
    EXPECT_FALSE(CompradorNoBrasil(contexto, "BRAZIL"));
    EXPECT_FALSE(CompradorNoBrasil(contexto, "BRASIL "));  // the value is not trimmed here
    EXPECT_FALSE(CompradorNoBrasil(contexto, ""));
}

// --- Mapping used country names -------------------------------------------------------------

struct CasoRelacao {
    // Each line of `relacoes` has the form "used name <--> official name". An empty `oficial`
    // means that no name is expected back.
    std::vector<std::string> relacoes;
    std::string nome;
    std::string oficial;
};

// Only the number of relation lines is printed, not their text, so cases with the same name and
// number of lines look alike in the output.
void PrintTo(const CasoRelacao& caso, std::ostream* saida) {
    *saida << testing::PrintToString(caso.nome) << " with " << caso.relacoes.size() << " lines";
}

class BuscaPaisRelacionadoCasos : public ::testing::TestWithParam<CasoRelacao> {};

TEST_P(BuscaPaisRelacionadoCasos, MapsTheName) {
    ListasReferencia listas;
    // PERU is here for the cases where the used name is itself official, and "CHILE " keeps its
    // trailing blank on purpose, so that CHILE does not count as official.
    listas.ListaPaises.Define({"ALEMANHA", "PERU", "HOLANDA", "PAISES BAIXOS", "CHILE "});
    listas.ListaPRelacionados.Define(GetParam().relacoes);
    RelacoesPaises relacoes;
    // An empty result covers both a name without a relation and a name that is already official,
    // so the caller cannot tell the two apart from it.
    EXPECT_EQ(BuscaPaisRelacionado(listas, relacoes, GetParam().nome), GetParam().oficial);
}

// The separator includes its blanks, so "Deutschland<-->ALEMANHA" is not split at all. What stands
// after the first separator is returned trimmed, without being looked up in the official list: "A
// <--> B <--> C" gives "B <--> C", which is no entry of it.
INSTANTIATE_TEST_SUITE_P(
    Relacoes, BuscaPaisRelacionadoCasos,
    ::testing::Values(
        CasoRelacao{{"Deutschland <--> ALEMANHA"}, "Deutschland", "ALEMANHA"},
        CasoRelacao{{"Deutschland <--> ALEMANHA"}, "  Deutschland\t", "ALEMANHA"},
        // Letter case of the used name counts.
        CasoRelacao{{"deutschland <--> ALEMANHA"}, "Deutschland", ""},
        CasoRelacao{{"Deutschland <--> ALEMANHA"}, "DEUTSCHLAND", ""},
        // Blanks around both names of a line do not count.
        CasoRelacao{{"  Deutschland   <-->   ALEMANHA  "}, "Deutschland", "ALEMANHA"},
        // The later line wins, also when it relates to nothing.
        CasoRelacao{{"Holland <--> PAISES BAIXOS", "Holland <--> HOLANDA"}, "Holland", "HOLANDA"},
        CasoRelacao{{"Holland <--> HOLANDA", "Holland <--> "}, "Holland", ""},
        // The first separator splits the line.
        CasoRelacao{{"A <--> B <--> C"}, "A", "B <--> C"},
        // No separator, or one without its blanks: no relation.
        CasoRelacao{{"Deutschland<-->ALEMANHA", "Deutschland"}, "Deutschland", ""},
        // A line that begins with the separator relates the empty name, which never matches.
        CasoRelacao{{" <--> ALEMANHA"}, "", ""}, CasoRelacao{{" <--> ALEMANHA"}, "  ", ""},
        // A name already official, in any letter case, is not mapped.
        CasoRelacao{{"peru <--> ALEMANHA"}, "peru", ""},
        CasoRelacao{{"PERU <--> ALEMANHA"}, "PERU", ""},
        // The official-list search does not trim the list's entries: "CHILE " is not CHILE.
        CasoRelacao{{"Chile <--> CHILE"}, "Chile", "CHILE"}));

TEST(BuscaPaisRelacionado, SeesAChangedRelationList) {
    ListasReferencia listas;
    listas.ListaPRelacionados.Define({"Schweiz <--> ALEMANHA"});
    // The same object is passed to every call below, because what it keeps from one call to the
    // next is what this test is about.
    RelacoesPaises relacoes;
    EXPECT_EQ(BuscaPaisRelacionado(listas, relacoes, "Schweiz"), "ALEMANHA");
    // The new line must be noticed although `relacoes` was already used with the shorter list. As
    // the later line wins, the answer changes from ALEMANHA to SUICA.
    listas.ListaPRelacionados.Adiciona("Schweiz <--> SUICA");
    EXPECT_EQ(BuscaPaisRelacionado(listas, relacoes, "Schweiz"), "SUICA");
    ListasReferencia outras;  // another list of the same version is not taken for the first
    outras.ListaPRelacionados.Define({"Schweiz <--> HELVECIA"});
    // This brings the second list to the same number of changes as the first, one Define and one
    // Adiciona. The text "x" has no separator, so it adds no relation. If lists were told apart by
    // version alone, the last call would still answer SUICA.
    outras.ListaPRelacionados.Adiciona("x");
    EXPECT_EQ(BuscaPaisRelacionado(outras, relacoes, "Schweiz"), "HELVECIA");
}

}  // namespace
}  // namespace quenvara
