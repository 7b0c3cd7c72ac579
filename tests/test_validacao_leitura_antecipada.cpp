// A large record file is read and split on a second thread while its records are checked: the
// tables, the questions, the messages and the gauge must come out exactly as when one thread
// does everything, and a No or a read failure must stop both.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "validation/CarregarArquivo.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaRegistro;

// The two settings differ only in the size from which a file is read ahead: the largest 64-bit
// value keeps the load on one thread, and 0 lets a file of any size use two.
constexpr OpcoesCarga kUmaThread{.tamanhoMinimoLeituraAntecipada =
                                     std::numeric_limits<std::int64_t>::max()};
constexpr OpcoesCarga kDuasThreads{.tamanhoMinimoLeituraAntecipada = 0};

// Several batches of lines: faulty records, short and empty lines, apostrophes, lone CRs.
std::string ArquivoVariado(int linhas) {
    std::string conteudo;
    for (int i = 1; i <= linhas; ++i) {
        if (i % 997 == 0) {
            conteudo += "linha curta;;x";
        } else if (i % 1499 == 0) {
            // an empty line: also short
        } else if (i % 7 == 0) {
            conteudo += LinhaRegistro({{3, "RUGER"}, {9, "123"}});
        } else if (i % 11 == 0) {
            conteudo += LinhaRegistro({{13, "RUA\rA"},
                                       {21, "0" + std::to_string(i % 9 + 1) + "/01/2010"},
                                       {24, "D'AVILA"}});
        } else {
            conteudo += LinhaRegistro();
        }
        conteudo += i % 2 == 0 ? "\r\n" : "\n";
    }
    return conteudo;
}

struct Resultado {
    teste::DadosCarga dados;
    teste::InteracaoRoteirizada interacao;
    ResultadoCarga carga;
};

// The scripted answers must already be in `r.interacao`, since the load asks its questions while
// it runs. The result is filled in place.
void Carrega(const fs::path& caminho, const OpcoesCarga& opcoes, Resultado& r) {
    teste::DefineListasPadrao(r.dados.Listas);
    r.dados.TamanhoArquivo = TamanhoDoArquivo(caminho);
    r.carga = r.dados.Carrega(caminho, r.interacao, opcoes);
}

// The sizes are asserted before each loop, so the same index is valid on both sides. A failed
// ASSERT leaves only this function, and the calling test goes on to its own checks. Rows count
// from 1, columns from 0.
void ExigeIguais(const Resultado& a, const Resultado& b) {
    ASSERT_EQ(a.dados.QtdRegistros, b.dados.QtdRegistros);
    ASSERT_EQ(a.dados.Registros.QtdRegistros(), b.dados.Registros.QtdRegistros());
    for (std::int64_t l = 1; l <= a.dados.Registros.QtdRegistros(); ++l) {
        ASSERT_EQ(a.dados.Registros.Celulas(l), b.dados.Registros.Celulas(l)) << "registro " << l;
    }
    ASSERT_EQ(a.dados.Erros.QtdErros(), b.dados.Erros.QtdErros());
    for (std::int64_t l = 1; l <= a.dados.Erros.QtdErros(); ++l) {
        for (int coluna = 0; coluna < kColunasErro; ++coluna)
            ASSERT_EQ(a.dados.Erros.Celula(coluna, l), b.dados.Erros.Celula(coluna, l));
    }
    EXPECT_EQ(a.dados.TotalErros, b.dados.TotalErros);
    EXPECT_EQ(a.dados.NomeArquivoGerado, b.dados.NomeArquivoGerado);
    EXPECT_EQ(a.carga.linhasCurtas, b.carga.linhasCurtas);
    EXPECT_EQ(a.carga.interrompido, b.carga.interrompido);
    ASSERT_EQ(a.interacao.perguntas.size(), b.interacao.perguntas.size());
    for (std::size_t i = 0; i < a.interacao.perguntas.size(); ++i)
        EXPECT_EQ(a.interacao.perguntas[i].texto, b.interacao.perguntas[i].texto);
    EXPECT_EQ(a.interacao.mensagens, b.interacao.mensagens);
    EXPECT_EQ(a.interacao.percentuais, b.interacao.percentuais);
    EXPECT_EQ(a.interacao.ultimaQtd, b.interacao.ultimaQtd);
    // Both sides are held to 1 instead of to each other, because two loads that never reported
    // their end, or reported it twice, would also be equal.
    EXPECT_EQ(a.interacao.fins, 1);
    EXPECT_EQ(b.interacao.fins, 1);
}

struct CasoRespostas {
    const char* nome;
    std::vector<bool> respostas;  // to the short-line questions, in order
    int perguntasEsperadas;
};

class LeituraAntecipada : public ::testing::TestWithParam<CasoRespostas> {};

TEST_P(LeituraAntecipada, GivesWhatOneThreadGives) {
    teste::PastaTemporaria pasta;
    const fs::path caminho = pasta / "vendas.csv";
    const int kLinhas = 9000;  // several batches, and the short lines in different ones
    teste::EscreveArquivo(caminho, ArquivoVariado(kLinhas));

    Resultado uma;
    Resultado duas;
    // Both loads get the same script, so a difference in the questions can only come from the way
    // the file was read.
    for (Resultado* r : {&uma, &duas})
        r->interacao.respostas.assign(GetParam().respostas.begin(), GetParam().respostas.end());
    Carrega(caminho, kUmaThread, uma);
    Carrega(caminho, kDuasThreads, duas);

    ExigeIguais(uma, duas);
    // Equality alone would also hold if neither load had asked anything or found any error, so the
    // number of questions and the presence of errors are checked separately.
    EXPECT_EQ(static_cast<int>(duas.interacao.perguntas.size()), GetParam().perguntasEsperadas);
    EXPECT_GT(duas.dados.TotalErros, 0);
}

// With no scripted answers the load carries on past each of the 9 + 6 = 15 short lines. A No ends
// it, so the question it answers is the last one: 1 or 5 in all. The first five short lines are
// 997, 1499, 1994, 2991 and 2998.
INSTANTIATE_TEST_SUITE_P(
    Respostas, LeituraAntecipada,
    ::testing::Values(CasoRespostas{"SimATodas", {}, 9000 / 997 + 9000 / 1499},
                      CasoRespostas{"NaoNaPrimeira", {false}, 1},
                      // the fifth short line, line 2998, is in the second batch
                      CasoRespostas{"NaoNaQuinta", {true, true, true, true, false}, 5}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(LeituraAntecipada, AFileCutShortWhileItLoadsIsAReadFailure) {
#ifdef _WIN32
    GTEST_SKIP() << "writers are kept out of an open record file";
#endif
    teste::PastaTemporaria pasta;
    const fs::path caminho = pasta / "vendas.csv";
    // Far more than the reading thread may hold ahead of the checks.
    const int kLinhas = 40000;
    std::string conteudo;
    for (int i = 0; i < kLinhas; ++i)
        conteudo += LinhaRegistro() + "\r\n";
    teste::EscreveArquivo(caminho, conteudo);

    // The first gauge report cuts the file to 100 bytes in the middle of the load. std::exchange
    // returns the old flag, so later reports leave the file alone, and the base class still
    // records every one.
    struct CortaNoProgresso : teste::InteracaoRoteirizada {
        fs::path caminho;
        bool cortado = false;
        void ProgressoCarga(int percentual, std::int64_t qtd) override {
            InteracaoRoteirizada::ProgressoCarga(percentual, qtd);
            if (!std::exchange(cortado, true)) fs::resize_file(caminho, 100);
        }
    } interacao;
    interacao.caminho = caminho;
    teste::DadosCarga dados;
    teste::DefineListasPadrao(dados.Listas);
    // The size is taken while the file is whole, before the load can trigger the cut.
    dados.TamanhoArquivo = TamanhoDoArquivo(caminho);
    try {
        dados.Carrega(caminho, interacao, kDuasThreads);
        FAIL() << "the shorter file was taken for a whole one";
    } catch (const Falha& falha) {
        EXPECT_NE(falha.Texto().find("ficou menor enquanto era lido"_cp), std::string::npos)
            << falha.Texto();
    }
    // The cut must surface as a failure alone: a line broken off by it may not be put to the user
    // as a short line.
    EXPECT_TRUE(interacao.perguntas.empty());
    EXPECT_TRUE(interacao.mensagens.empty());
    EXPECT_EQ(interacao.fins, 1);
    // Records checked before the failure stay in the table, but the load must stop short of all
    // 40000.
    EXPECT_GT(dados.Registros.QtdRegistros(), 0);
    EXPECT_LT(dados.Registros.QtdRegistros(), kLinhas);
}

}  // namespace
}  // namespace quenvara
