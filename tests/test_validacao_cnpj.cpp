// The buyer's CNPJ/CPF: check digits, digit counts, alphanumeric CNPJs, placeholders of one
// repeated digit, and what the check writes, alone and through the loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
#include "base/Texto.h"
#include "validation/ValidaCNPJCPF.h"

namespace quenvara {
namespace {

struct CasoCnpj {
    std::string valor;
    bool correto;
};

void PrintTo(const CasoCnpj& caso, std::ostream* saida) {
    *saida << testing::PrintToString(caso.valor);
}

class CNPJCPFCasos : public ::testing::TestWithParam<CasoCnpj> {};

TEST_P(CNPJCPFCasos, Decides) {
    EXPECT_EQ(CNPJCPFCorreto(GetParam().valor), GetParam().correto) << GetParam().valor;
}

INSTANTIATE_TEST_SUITE_P(
    Numeros, CNPJCPFCasos,
    ::testing::Values(
        // CPFs, valid and with a wrong first or second check digit.
        CasoCnpj{"52998224725", true}, CasoCnpj{"11144477735", true}, CasoCnpj{"12345678909", true},
        CasoCnpj{"52998224715", false}, CasoCnpj{"52998224724", false},
        // CNPJs.
        CasoCnpj{"11222333000181", true}, CasoCnpj{"45997418000153", true},
        CasoCnpj{"06990590000123", true}, CasoCnpj{"11222333000191", false},
        CasoCnpj{"11222333000182", false},
        // Punctuation is skipped wherever it stands.
        CasoCnpj{"529.982.247-25", true}, CasoCnpj{" 529 982 247 25 ", true},
        CasoCnpj{"5x2a9-98\xE3"
                 "2247/25",
                 true},
        // A punctuated CNPJ cut to 14 characters keeps 11 digits, tested as a CPF.
        CasoCnpj{"11.222.333/000", false},
        // Other digit counts fail whatever the digits.
        CasoCnpj{"5299822472", false}, CasoCnpj{"529982247250", false},
        CasoCnpj{"5299822472500", false}, CasoCnpj{"1122233300018100", false},
        // Letters only, blank.
        CasoCnpj{"ABCDEFGHIJK", false}, CasoCnpj{"", false}, CasoCnpj{"   ", false},
        // One digit repeated is a placeholder, though its check digits come out right.
        CasoCnpj{"00000000000", false}, CasoCnpj{"00000000000000", false},
        CasoCnpj{"11111111111", false}, CasoCnpj{"99999999999", false},
        CasoCnpj{"000.000.000-00", false}, CasoCnpj{"00.000.000/0000-00", false},
        // One digit different is a number again.
        CasoCnpj{"00000000191", true}, CasoCnpj{"00000000000191", true}));

INSTANTIATE_TEST_SUITE_P(
    Alfanumericos, CNPJCPFCasos,
    ::testing::Values(
        // The revenue service's example, bare and punctuated; letters anywhere in the first 12,
        // Z the heaviest; "A" worth 17 ("A0000000000113": 17 x 5 + 1 x 2 = 87, DV1 1).
        CasoCnpj{"12ABC34501DE35", true}, CasoCnpj{"12.ABC.345/01DE-35", true},
        CasoCnpj{"ABCDEFGHIJKL80", true}, CasoCnpj{"ZZZZZZZZZZZZ62", true},
        CasoCnpj{"A0000000000113", true}, CasoCnpj{"00000000000Z49", true},
        CasoCnpj{"Z1X2Y3W4V5U631", true},
        // A wrong first or second check digit.
        CasoCnpj{"12ABC34501DE45", false}, CasoCnpj{"12ABC34501DE36", false},
        // Lower-case letters and accented capitals are skipped like separators: too few left.
        CasoCnpj{"12abc34501de35", false}, CasoCnpj{"12ABC34501dE35", false},
        CasoCnpj{std::string("12\xC1"
                             "BC34501DE35"),
                 false},
        // A letter where a check digit stands.
        CasoCnpj{"12ABC34501DEA5", false}, CasoCnpj{"12ABC34501DE3A", false},
        CasoCnpj{"1122233300018A", false},
        // 13 and 15 characters.
        CasoCnpj{"2ABC34501DE35", false}, CasoCnpj{"112ABC34501DE35", false},
        // A letter beside a CPF's or a CNPJ's digits: the numeric rule skips it.
        CasoCnpj{"A52998224725", true}, CasoCnpj{"5299822472X5", true},
        CasoCnpj{"11222333000181X", true},
        // Digits that alone are eleven zeros: right as an alphanumeric CNPJ, wrong otherwise.
        CasoCnpj{"AB000C00000000", true}, CasoCnpj{"ABC00000000000", false}));

struct Linha {
    int codigo;
    std::string mensagem;
    bool operator==(const Linha&) const = default;
};

std::vector<Linha> Verifica(std::string_view valor, std::int64_t& totalErros, std::string& status) {
    const ListasReferencia listas;
    TabelaErros erros;
    ContextoValidacao contexto{listas, erros};
    contexto.IniciaRegistro(4);
    ValidaCNPJCPF(contexto, valor);
    std::vector<Linha> linhas;
    for (std::int64_t l = 1; l <= erros.QtdErros(); ++l) {
        EXPECT_EQ(erros.Registro(l), 4);
        linhas.push_back({erros.Codigo(l), erros.Mensagem(l)});
    }
    totalErros = erros.QtdErros();
    status = contexto.faltoso ? kStatusNao : kStatusSim;
    return linhas;
}

TEST(ValidaCNPJCPF, BlankGivesRequiredThenIncorrect) {
    std::int64_t total = 0;
    std::string status;
    const std::vector<Linha> esperado = {
        {27, std::string("O CNPJ/CPF é um campo obrigatório."_cp)},
        {28, std::string("O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV"_cp)}};
    EXPECT_EQ(Verifica("", total, status), esperado);
    EXPECT_EQ(Verifica(" \t ", total, status), esperado);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(status, kStatusNao);
}

TEST(ValidaCNPJCPF, WrongGivesIncorrectOnlyAndRightGivesNothing) {
    std::int64_t total = 0;
    std::string status;
    EXPECT_EQ(
        Verifica("ABC", total, status),
        (std::vector<Linha>{
            {28, std::string("O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV"_cp)}}));
    EXPECT_EQ(total, 1);
    EXPECT_TRUE(Verifica("11222333000181", total, status).empty());
    EXPECT_EQ(total, 0);
    EXPECT_EQ(status, kStatusSim);
}

// --- Through the loader --------------------------------------------------------------------

struct CasoCarga {
    std::string valor;  // field 9 as written in the file
    std::vector<int> codigos;
};

// Every case on its own line of one file, for a buyer in Brazil: the codes of each record, and
// the cell keeping the value as it stands (cut to its 14 characters).
TEST(ValidaCNPJCPF, ThroughTheLoader) {
    std::vector<CasoCarga> casos = {
        // Alphanumeric CNPJs: the official example; letters only, or Z, in the first 12.
        {"12ABC34501DE35", {}},
        {"ABCDEFGHIJKL80", {}},
        {"ZZZZZZZZZZZZ62", {}},
        {"00000000000Z49", {}},
        // A wrong first or second check digit.
        {"12ABC34501DE45", {28}},
        {"12ABC34501DE36", {28}},
        // Lower case; an accented capital.
        {"12abc34501de35", {28}},
        {std::string("12ÁBC34501DE35"_cp), {28}},
        // A letter where a check digit stands.
        {"12ABC34501DEA5", {28}},
        {"12ABC34501DE3A", {28}},
        // Punctuated, the example is cut to "12.ABC.345/01D": neither form, as for a numeric CNPJ.
        {"12.ABC.345/01DE-35", {28}},
        // A letter with a valid CPF's digits: skipped, as separators are.
        {"A52998224725", {}},
        {"529982247X25", {}},
        // Its digits are eleven zeros: right as an alphanumeric CNPJ, and only as one.
        {"AB000C00000000", {}},
        {"ABC00000000000", {28}},
        // Numbers as before.
        {"52998224725", {}},
        {"529.982.247-25", {}},
        {"11222333000181", {}},
        {"52998224724", {28}},
        {"\t", {27, 28}},
    };
    // One digit repeated, bare and punctuated, as a CPF and as a CNPJ (whose punctuated form is
    // cut to 11 digits).
    for (char d = '0'; d <= '9'; ++d) {
        for (std::string valor :
             {"###########", "##############", "###.###.###-##", "##.###.###/####-##"}) {
            std::replace(valor.begin(), valor.end(), '#', d);
            casos.push_back({valor, {28}});
        }
    }

    teste::PastaTemporaria pasta;
    std::string arquivo;
    for (const CasoCarga& caso : casos)
        arquivo += teste::LinhaRegistro({{9, caso.valor}}) + "\r\n";
    teste::EscreveArquivo(pasta / "vendas.csv", arquivo);
    teste::DadosCarga dados;
    teste::DefineListasPadrao(dados.Listas);
    teste::InteracaoRoteirizada interacao;
    dados.TamanhoArquivo = static_cast<std::int64_t>(arquivo.size());
    dados.Carrega(pasta / "vendas.csv", interacao);

    ASSERT_EQ(dados.QtdRegistros, static_cast<std::int64_t>(casos.size()));
    std::map<std::int64_t, std::vector<int>> codigos;
    for (std::int64_t l = 1; l <= dados.Erros.QtdErros(); ++l)
        codigos[dados.Erros.Registro(l)].push_back(dados.Erros.Codigo(l));
    std::size_t linhas = 0;
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const auto registro = static_cast<std::int64_t>(i + 1);
        const std::string& valor = casos[i].valor;
        SCOPED_TRACE(Cp1252ParaUtf8(valor));
        EXPECT_EQ(codigos[registro], casos[i].codigos);
        EXPECT_EQ(dados.Registros.Celula(kColunaCnpj, registro),
                  Apara(valor).substr(0, static_cast<std::size_t>(kLarguraCampo[kColunaCnpj])));
        EXPECT_EQ(dados.Registros.Celula(kColunaStatus, registro),
                  casos[i].codigos.empty() ? kStatusSim : kStatusNao);
        linhas += casos[i].codigos.size();
    }
    EXPECT_EQ(dados.TotalErros, static_cast<std::int64_t>(linhas));
}

}  // namespace
}  // namespace quenvara
