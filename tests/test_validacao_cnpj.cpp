// The buyer's CNPJ/CPF: check digits, digit counts and what the check writes.
#include <gtest/gtest.h>

#include <string>

#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "base/ListaTextos.h"
#include "base/TabelaErros.h"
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
        // One repeated digit is not refused for that.
        CasoCnpj{"00000000000", true}, CasoCnpj{"00000000000000", true},
        CasoCnpj{"11111111111", true}, CasoCnpj{"11111111111111", false}));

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

}  // namespace
}  // namespace quenvara
