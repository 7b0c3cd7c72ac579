// The summary of the error rows: grouping by code and value, the order of the groups, their
// suggestions, hostile values, and how the session keeps it.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "lists/ArquivoListas.h"
#include "session/Sessao.h"
#include "summary/ResumoErros.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;

struct Linha {
    std::int64_t registro;
    int codigo;
    std::string valor;
};

// A group as a test compares it.
struct Grupo {
    int codigo;
    // Null and empty differ: null means that the code's message quotes no value, an empty string
    // is a value that was quoted as ''.
    std::optional<std::string> valor;
    std::vector<std::int64_t> registros;
    std::vector<std::string> sugestoes;
    bool operator==(const Grupo&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Grupo; without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Grupo& grupo, std::ostream* saida) {
    *saida << "{" << grupo.codigo << ", " << (grupo.valor ? "'" + *grupo.valor + "'" : "null")
           << ", [";
    for (std::int64_t registro : grupo.registros)
        *saida << registro << " ";
    *saida << "], [";
    for (const std::string& sugestao : grupo.sugestoes)
        *saida << sugestao << " ";
    *saida << "]}";
}

TabelaErros Tabela(const std::vector<Linha>& linhas) {
    TabelaErros erros;
    for (const Linha& linha : linhas)
        erros.Adiciona(linha.registro, linha.codigo, linha.valor);
    return erros;
}

// Copies each group into strings and vectors of its own, so the result may outlive the summary, as
// it does in Grupos(Resume(erros)), where the summary is a temporary.
std::vector<Grupo> Grupos(const ResumoErros& resumo) {
    std::vector<Grupo> grupos;
    for (std::size_t i = 0; i < resumo.QtdGrupos(); ++i) {
        const GrupoResumo g = resumo.Grupo(i);
        Grupo grupo{g.codigo, std::nullopt, {g.registros.begin(), g.registros.end()}, {}};
        if (g.valor) grupo.valor = std::string(*g.valor);
        for (const Sugestao& sugestao : g.sugestoes)
            grupo.sugestoes.push_back(sugestao.texto);
        grupos.push_back(grupo);
    }
    return grupos;
}

ListasReferencia Listas() {
    ListasReferencia listas;
    teste::DefineListasPadrao(listas);
    return listas;
}

// The local sugestoes and the default lists are gone by the time a caller reads the summary. The
// tests read its suggestions after that, so the summary has to hold them itself.
ResumoErros Resume(const TabelaErros& erros, const ListasReferencia& listas = Listas()) {
    SugestoesListas sugestoes;
    return MontaResumo(erros, listas, sugestoes);
}

TEST(Resumo, RowsGroupByCodeAndValueLargestFirstThenByFirstRecordThenByCode) {
    // The single-row groups of records 5 and 11 tie on size and first record, and each pair is
    // entered in the reverse of the expected order, so only the sort by code can put
    // kErroUfNaoEncontrada (2) before kErroUfObrigatoria (8). Taurus and taurus stay apart because
    // values group by their exact text.
    const TabelaErros erros = Tabela({
        {2, kErroMarcaNaoEncontrada, "taurus"},
        {3, kErroCnpjCpfIncorreto, "52998224724"},
        {5, kErroMarcaNaoEncontrada, "taurus"},
        {5, kErroUfObrigatoria, ""},
        {5, kErroUfNaoEncontrada, ""},
        {7, kErroMarcaNaoEncontrada, "Taurus"},
        {9, kErroCnpjCpfIncorreto, "11111111111"},
        {9, kErroMarcaNaoEncontrada, "taurus"},
        {11, kErroFormatoDataNota, "5/3"},
        {11, kErroFormatoDataGeracao, "5/3"},
        {12, kErroCalibreNaoEncontrado, "9MM X"},
    });
    const ResumoErros resumo = Resume(erros);
    EXPECT_EQ(resumo.QtdErros(), 11);
    EXPECT_EQ(Grupos(resumo), (std::vector<Grupo>{
                                  {kErroMarcaNaoEncontrada, "taurus", {2, 5, 9}, {"TAURUS"}},
                                  // No value: every row of the code is one group.
                                  {kErroCnpjCpfIncorreto, std::nullopt, {3, 9}, {}},
                                  // A quoted empty value is a value; nothing is suggested for it.
                                  {kErroUfNaoEncontrada, "", {5}, {}},
                                  {kErroUfObrigatoria, std::nullopt, {5}, {}},
                                  {kErroMarcaNaoEncontrada, "Taurus", {7}, {"TAURUS"}},
                                  // The same value under two codes is two groups.
                                  {kErroFormatoDataGeracao, "5/3", {11}, {}},
                                  {kErroFormatoDataNota, "5/3", {11}, {}},
                                  {kErroCalibreNaoEncontrado, "9MM X", {12}, {"9MM"}},
                              }));
    EXPECT_EQ(resumo.Grupo(0).Mensagem(), "A Marca 'taurus' não foi encontrada na listagem"_cp);
    EXPECT_EQ(resumo.Grupo(0).Quantidade(), 3);
    EXPECT_EQ(resumo.Grupo(1).Mensagem(),
              "O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV"_cp);
    EXPECT_EQ(resumo.Grupo(2).Mensagem(), "A UF '' não foi encontrado na listagem"_cp);
    // Upper and lower case cost nothing, so taurus is at distance 0 from TAURUS; 9MM X reaches 9MM
    // by dropping the blank and the X, 2 changes.
    EXPECT_EQ(resumo.Grupo(0).sugestoes[0].distancia, 0);
    EXPECT_EQ(resumo.Grupo(7).sugestoes[0].distancia, 2);
}

TEST(Resumo, RecordNumbersFollowTheRowsAndTheFirstRowNamesTheFirstRecord) {
    // Records are listed row by row, neither sorted nor freed of duplicates: X1 gives 9, 4, 9, and
    // its first record is 9 although 4 is smaller.
    const TabelaErros erros = Tabela({
        {9, kErroModeloNaoEncontrado, "X1"},
        {4, kErroModeloNaoEncontrado, "X1"},
        {6, kErroModeloNaoEncontrado, "X2"},
        {9, kErroModeloNaoEncontrado, "X1"},
        {8, kErroModeloNaoEncontrado, "X3"},
    });
    EXPECT_EQ(Grupos(Resume(erros)), (std::vector<Grupo>{
                                         {kErroModeloNaoEncontrado, "X1", {9, 4, 9}, {}},
                                         {kErroModeloNaoEncontrado, "X2", {6}, {}},
                                         {kErroModeloNaoEncontrado, "X3", {8}, {}},
                                     }));
}

TEST(Resumo, TheValueIsWhatTheMessageQuotesWhateverItsBytes) {
    std::string longo(10000, 'x');
    longo[5000] = '\'';
    // An apostrophe inside the value is the hard case, since the message sets the value between
    // apostrophes too. The byte string below is given its length, 6, because the constructor would
    // otherwise stop at its leading code 0 byte.
    const std::vector<std::string> valores = {
        "D'ARC", "'", "''", "a'b'c", std::string("\0x\r\n\xFF\x81", 6), " ", longo, "TAURUS"};
    std::vector<Linha> linhas;
    std::int64_t registro = 1;
    // Pairs each code that quotes its value with each test value. The pairs are distinct, so each
    // makes a group of one row. registro counts up from 1 with the rows, so a group's first record
    // is also its row number in erros and, less 1, its index in linhas.
    for (const DefinicaoErro& definicao : CodigosErro()) {
        if (!definicao.citaValor) continue;
        for (const std::string& valor : valores)
            linhas.push_back({registro++, definicao.codigo, valor});
    }
    const TabelaErros erros = Tabela(linhas);
    const ResumoErros resumo = Resume(erros);
    ASSERT_EQ(resumo.QtdGrupos(), linhas.size());
    for (std::size_t i = 0; i < resumo.QtdGrupos(); ++i) {
        const GrupoResumo grupo = resumo.Grupo(i);
        const std::int64_t linha = grupo.PrimeiroRegistro();
        const std::string mensagem = grupo.Mensagem();
        EXPECT_EQ(mensagem, erros.Mensagem(linha));
        // The outermost apostrophes enclose the value whatever it holds: 'D'ARC' is cut at the
        // first and the third. Without an apostrophe both searches give npos, and the ASSERT_NE
        // below stops the test.
        const std::size_t primeiro = mensagem.find('\'');
        const std::size_t ultimo = mensagem.rfind('\'');
        ASSERT_TRUE(grupo.valor.has_value());
        ASSERT_NE(primeiro, ultimo) << mensagem;
        EXPECT_EQ(*grupo.valor, mensagem.substr(primeiro + 1, ultimo - primeiro - 1)) << linha;
        EXPECT_EQ(*grupo.valor, linhas[static_cast<std::size_t>(linha - 1)].valor);
    }
}

TEST(Resumo, CodesWithoutAValueOrWithoutADefinitionGroupByCodeAlone) {
    // The values a and d differ, yet both rows of code 0 form one group, as do e and f. These two
    // groups of two come first, by first records 1 and 5, then the single rows of 22 and 99.
    const TabelaErros erros = Tabela({
        {1, 0, "a"},
        {2, 22, "b"},
        {3, 99, "c"},
        {4, 0, "d"},
        {5, kErroMarcaObrigatoria, "e"},
        {6, kErroMarcaObrigatoria, "f"},
    });
    const ResumoErros resumo = Resume(erros);
    EXPECT_EQ(Grupos(resumo), (std::vector<Grupo>{
                                  {0, std::nullopt, {1, 4}, {}},
                                  {kErroMarcaObrigatoria, std::nullopt, {5, 6}, {}},
                                  {22, std::nullopt, {2}, {}},
                                  {99, std::nullopt, {3}, {}},
                              }));
    EXPECT_EQ(resumo.Grupo(0).Mensagem(), "");
    EXPECT_EQ(resumo.Grupo(1).Mensagem(), "A Marca é um campo obrigatório."_cp);
}

TEST(Resumo, NoErrorsNoGroups) {
    const ResumoErros resumo = Resume(TabelaErros());
    EXPECT_EQ(resumo.QtdGrupos(), 0u);
    EXPECT_EQ(resumo.QtdErros(), 0);
    // An empty summary has no group 0: the index is checked and throws instead of reading past the
    // end.
    EXPECT_THROW(resumo.Grupo(0), std::out_of_range);
}

// Heavy (a million groups): see tests/CMakeLists.txt.
TEST(ResumoPesado, AMillionDistinctFaultyValues) {
    constexpr int kLinhas = 1000000;
    TabelaErros erros;
    char valor[16];
    for (int i = 0; i < kLinhas; ++i) {
        // Numbers run down while records run up: record 1 holds M0999999 and record 1000000 holds
        // M0000000. Eight characters and the terminator fit the buffer of 16.
        std::snprintf(valor, sizeof valor, "M%07d", kLinhas - 1 - i);
        erros.Adiciona(i + 1, kErroMarcaNaoEncontrada, valor);
    }
    ListasReferencia listas = Listas();
    listas.ListaMarcas.Define({"TAURUS", "M0000000", "M0000009"});
    const ResumoErros resumo = Resume(erros, listas);
    // All values differ, so each group has one row and the order rests on the first record: group
    // i starts at record i + 1, sampled at both ends and in the middle.
    ASSERT_EQ(resumo.QtdGrupos(), static_cast<std::size_t>(kLinhas));
    for (std::size_t i : {std::size_t{0}, std::size_t{kLinhas / 2}, std::size_t{kLinhas - 1}}) {
        EXPECT_EQ(resumo.Grupo(i).PrimeiroRegistro(), static_cast<std::int64_t>(i) + 1);
        EXPECT_EQ(resumo.Grupo(i).Quantidade(), 1);
    }
    // The last rows hold the smallest numbers, near the list's two entries.
    const GrupoResumo ultimo = resumo.Grupo(kLinhas - 1);
    ASSERT_TRUE(ultimo.valor.has_value());
    EXPECT_EQ(*ultimo.valor, "M0000000");
    // M0000000 is itself in the list, and M0000009 is one digit away. For the first group,
    // M0999999, the nearest entry differs in five digits, and nothing is suggested.
    ASSERT_EQ(ultimo.sugestoes.size(), 2u);
    EXPECT_EQ(ultimo.sugestoes[0].texto, "M0000000");
    EXPECT_EQ(ultimo.sugestoes[1].texto, "M0000009");
    EXPECT_TRUE(resumo.Grupo(0).sugestoes.empty());
}

// The session makes the summary of its tables when asked and keeps it until they change.
class ResumoSessao : public ::testing::Test {
  protected:
    ResumoSessao() {
        // The list file must be written before CarregaListas reads it. sessao_ already holds its
        // path, as members are initialized before this body runs.
        SalvaLista(Listas(), pasta_ / "Listas.lst");
        EXPECT_EQ(sessao_.CarregaListas(), SituacaoListas::Carregadas);
        std::string texto;
        // Records 1 and 4 share a brand that is not found and form the larger group, record 2 has
        // no fault, and record 3 brings GLOKC, which a later list entry makes valid.
        for (const std::string& linha :
             {teste::LinhaRegistro({{3, "taurus"}}), teste::LinhaRegistro(),
              teste::LinhaRegistro({{3, "GLOKC"}, {6, "9MM"}}),
              teste::LinhaRegistro({{3, "taurus"}})}) {
            texto += linha + "\r\n";
        }
        teste::EscreveArquivo(pasta_ / "vendas.csv", texto);
    }

    teste::PastaTemporaria pasta_;
    teste::InteracaoRoteirizada interacao_;
    // Declared last: its initializer uses the two members above, and it is destroyed before them.
    Sessao sessao_{interacao_, pasta_ / "Listas.lst"};
};

TEST_F(ResumoSessao, IsMadeOnRequestAndKeptUntilTheTablesChange) {
    EXPECT_EQ(sessao_.Resumo()->QtdGrupos(), 0u);
    ASSERT_EQ(sessao_.AbreArquivo(pasta_ / "vendas.csv"), SituacaoCarga::Carregado);
    const std::shared_ptr<const ResumoErros> resumo = sessao_.Resumo();
    EXPECT_EQ(Grupos(*resumo), (std::vector<Grupo>{
                                   {kErroMarcaNaoEncontrada, "taurus", {1, 4}, {"TAURUS"}},
                                   {kErroMarcaNaoEncontrada, "GLOKC", {3}, {"GLOCK"}},
                               }));
    // Compares pointers: the same object is handed out again, not an equal one made anew.
    EXPECT_EQ(sessao_.Resumo(), resumo);

    // A list that gains an entry leaves the tables, and the summary, as they were; the
    // suggestions asked now come from the list as it is.
    sessao_.AcrescentaNaLista(&ListasReferencia::ListaMarcas, "GLOKC");
    EXPECT_EQ(sessao_.Resumo(), resumo);
    // GLOKC now finds itself at 0. GLOCK is at 1, as a swap of two neighbouring letters counts as
    // one change.
    EXPECT_EQ(sessao_.Sugestoes(kErroMarcaNaoEncontrada, "GLOKC"),
              (std::vector<Sugestao>{{"GLOKC", 0}, {"GLOCK", 1}}));
    EXPECT_TRUE(sessao_.Sugestoes(kErroCnpjCpfIncorreto, "GLOKC").empty());

    // The revalidation changes the tables: a new summary, while the old one stays readable.
    ASSERT_EQ(sessao_.Revalida(), SituacaoCarga::Carregado);
    const std::shared_ptr<const ResumoErros> novo = sessao_.Resumo();
    // resumo is still held, so its address cannot be reused, and different pointers prove a new
    // object.
    EXPECT_NE(novo, resumo);
    EXPECT_EQ(Grupos(*novo), (std::vector<Grupo>{
                                 {kErroMarcaNaoEncontrada, "taurus", {1, 4}, {"TAURUS"}},
                             }));
    // The shared pointer held here keeps the old summary whole after the tables were filled again,
    // its value texts included.
    EXPECT_EQ(resumo->QtdGrupos(), 2u);
    EXPECT_EQ(*resumo->Grupo(1).valor, "GLOKC");

    sessao_.LimpaGrades();
    EXPECT_EQ(sessao_.Resumo()->QtdGrupos(), 0u);
}

TEST_F(ResumoSessao, AFileGoneBeforeTheRevalidationLeavesAnEmptySummary) {
    ASSERT_EQ(sessao_.AbreArquivo(pasta_ / "vendas.csv"), SituacaoCarga::Carregado);
    ASSERT_EQ(sessao_.Resumo()->QtdGrupos(), 2u);
    fs::remove(pasta_ / "vendas.csv");
    // The result is not checked; what matters is that the two groups seen above do not survive a
    // revalidation that finds no file.
    sessao_.Revalida();
    EXPECT_EQ(sessao_.Resumo()->QtdGrupos(), 0u);
}

}  // namespace
}  // namespace quenvara
