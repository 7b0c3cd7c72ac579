// Reading and splitting a record file a batch at a time: every line and every field must come
// out as the step-by-step rules give them (lines as the file's line ends cut them, fields as
// SeparaCampos splits them), whatever the bytes, wherever the batches end, and with sixteen or
// thirty-two bytes compared at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/SeparaCampos.h"
#include "base/Arquivo.h"
#include "base/Campos.h"
#include "base/Texto.h"
#include "validation/LotesLinhas.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::SeparaCampos;

struct LinhaEsperada {
    std::int64_t bytesLidos = 0;
    std::vector<std::string> campos;  // at most 24, trimmed and cut to their widths
    DadosIgnorados dados = DadosIgnorados::Nenhum;
};

// The lines of a file by the rules, their fields by SeparaCampos.
std::vector<LinhaEsperada> LinhasEsperadas(const std::string& texto) {
    std::vector<LinhaEsperada> linhas;
    for (const teste::LinhaDeArquivo& linha : teste::LinhasDoTexto(texto)) {
        LinhaEsperada esperada;
        esperada.bytesLidos = linha.fim;
        esperada.dados = teste::DadosIgnoradosDaLinha(linha.texto);
        std::vector<std::string> campos = SeparaCampos(linha.texto);
        for (std::size_t k = 0; k < campos.size() && k < kCamposLinha; ++k) {
            esperada.campos.emplace_back(
                Apara(campos[k]).substr(0, static_cast<std::size_t>(kLargurasLinha[k])));
        }
        linhas.push_back(std::move(esperada));
    }
    return linhas;
}

// Everything the batches give, checked against the rules; the batches read are counted.
void ConfereLotes(const fs::path& caminho, const std::string& texto, InstrucoesMascaras instrucoes,
                  int& lotes) {
    const std::vector<LinhaEsperada> esperadas = LinhasEsperadas(texto);
    Arquivo arquivo = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
    DivisorLotes divisor(arquivo, instrucoes);
    LoteLinhas lote;
    std::size_t linha = 0;
    std::int64_t registros = 0;
    lotes = 0;
    do {
        divisor.Preenche(lote);
        ++lotes;
        EXPECT_FALSE(lote.falha);
        EXPECT_TRUE(lote.substituicoes.empty());  // nothing was converted
        EXPECT_EQ(lote.primeiroRegistro, registros + 1);
        for (std::size_t i = 0; i < lote.Tamanho(); ++i, ++linha) {
            if (linha >= esperadas.size()) {
                ADD_FAILURE() << "more lines than the file has";
                return;
            }
            const LinhaEsperada& esperada = esperadas[linha];
            const LoteLinhas::Linha& dada = lote[i];
            EXPECT_EQ(dada.numero, static_cast<std::int64_t>(linha + 1));
            EXPECT_EQ(dada.bytesLidos, esperada.bytesLidos) << "line " << linha + 1;
            ASSERT_EQ(dada.qtdCampos, esperada.campos.size()) << "line " << linha + 1;
            if (dada.qtdCampos < kCamposLinha) continue;
            EXPECT_EQ(dada.dadosIgnorados, esperada.dados) << "line " << linha + 1;
            ++registros;
            CamposLinha campos;
            lote.Campos(i, campos);
            bool apostrofo = false;
            for (std::size_t k = 0; k < kCamposLinha; ++k) {
                ASSERT_EQ(campos.campo[k], esperada.campos[k])
                    << "line " << linha + 1 << " field " << k + 1;
                ASSERT_EQ(lote.Campo(i, k), campos.campo[k]);
                apostrofo = apostrofo || campos.campo[k].find('\'') != std::string_view::npos;
            }
            // No apostrophe is kept unless the line says it may have one.
            if (apostrofo) {
                EXPECT_TRUE(campos.temApostrofo) << "line " << linha + 1;
            }
        }
    } while (!lote.ultimo);
    EXPECT_EQ(linha, esperadas.size());
}

// A line of fields: most of them ordinary, some with the bytes that make splitting hard.
std::string LinhaAleatoria(std::mt19937& aleatorio) {
    static const std::string kDificeis = std::string(";'\" \t\r\0\x1A\xA0\xE3\xFF", 11);
    std::uniform_real_distribution<double> sorte(0.0, 1.0);
    const int campos = std::uniform_int_distribution<int>(0, 30)(aleatorio);
    const double dificil = sorte(aleatorio) < 0.5 ? 0.0 : sorte(aleatorio) * 0.2;
    std::string linha;
    for (int c = 0; c < campos; ++c) {
        if (c > 0) linha += sorte(aleatorio) < 0.05 ? ";;" : ";";
        const int tamanho = std::uniform_int_distribution<int>(0, 60)(aleatorio);
        for (int i = 0; i < tamanho; ++i) {
            if (sorte(aleatorio) < dificil) {
                // Bytes 0 are rarer, or every line would end early.
                char b = kDificeis[std::uniform_int_distribution<std::size_t>(0, 10)(aleatorio)];
                if (b == '\0' && sorte(aleatorio) < 0.7) b = ' ';
                linha += b;
            } else if (sorte(aleatorio) < 0.1) {
                linha += ' ';
            } else {
                linha += static_cast<char>(std::uniform_int_distribution<int>('A', 'Z')(aleatorio));
            }
        }
    }
    return linha;
}

std::string ArquivoAleatorio(std::mt19937& aleatorio, std::size_t bytes) {
    std::string texto;
    std::uniform_real_distribution<double> sorte(0.0, 1.0);
    while (texto.size() < bytes) {
        texto += LinhaAleatoria(aleatorio);
        const double fim = sorte(aleatorio);
        texto += fim < 0.45 ? "\r\n" : fim < 0.9 ? "\n" : fim < 0.95 ? "\r\r\n" : "\n\n";
    }
    // Now and then the last line has no line end, or ends in a carriage return.
    const double fim = sorte(aleatorio);
    if (fim < 0.3) {
        texto.resize(texto.size() - 1);
        if (!texto.empty() && texto.back() == '\r') texto.pop_back();
    } else if (fim < 0.4) {
        texto += "X;Y\r";
    }
    return texto;
}

std::vector<InstrucoesMascaras> InstrucoesTestadas() {
    std::vector<InstrucoesMascaras> todas = {InstrucoesMascaras::Sse2};
    if (ProcessadorTem(InstrucoesMascaras::Avx2)) todas.push_back(InstrucoesMascaras::Avx2);
    return todas;
}

TEST(DivisorLotes, GivesTheLinesAndFieldsOfTheRulesOnRandomFiles) {
    teste::PastaTemporaria pasta;
    const fs::path caminho = pasta / "vendas.csv";
    std::mt19937 aleatorio(20260315);
    for (int caso = 0; caso < 60; ++caso) {
        // Small files, and some of several batches.
        const std::size_t bytes =
            caso % 10 == 9 ? (std::size_t{3} << 20) / 2
                           : std::uniform_int_distribution<std::size_t>(0, 20000)(aleatorio);
        const std::string texto = ArquivoAleatorio(aleatorio, bytes);
        teste::EscreveArquivo(caminho, texto);
        for (InstrucoesMascaras instrucoes : InstrucoesTestadas()) {
            SCOPED_TRACE("case " + std::to_string(caso));
            int lotes = 0;
            ConfereLotes(caminho, texto, instrucoes, lotes);
            if (HasFatalFailure()) return;
        }
    }
}

// Lines longer than a batch are read by pieces; short lines fill a batch with lines before its
// bytes; a code 26 ends the file wherever a line begins.
struct CasoLotes {
    const char* nome;
    std::string texto;
    int lotesMinimos;
};

void PrintTo(const CasoLotes& caso, std::ostream* saida) {
    *saida << caso.nome;
}

std::string Registro(char letra) {
    std::string linha;
    for (std::size_t k = 0; k < kCamposLinha; ++k) {
        if (k > 0) linha += ';';
        linha += std::string(static_cast<std::size_t>(kLargurasLinha[k]), letra);
    }
    return linha;
}

std::string Repete(const std::string& parte, std::size_t vezes) {
    std::string texto;
    for (std::size_t i = 0; i < vezes; ++i)
        texto += parte;
    return texto;
}

class Lotes : public ::testing::TestWithParam<CasoLotes> {};

TEST_P(Lotes, GiveTheLinesOfTheRules) {
    teste::PastaTemporaria pasta;
    const fs::path caminho = pasta / "vendas.csv";
    teste::EscreveArquivo(caminho, GetParam().texto);
    for (InstrucoesMascaras instrucoes : InstrucoesTestadas()) {
        int lotes = 0;
        ConfereLotes(caminho, GetParam().texto, instrucoes, lotes);
        EXPECT_GE(lotes, GetParam().lotesMinimos);
    }
}

const std::size_t kLote = LoteLinhas::kCapacidadeTexto;

INSTANTIATE_TEST_SUITE_P(
    Arquivos, Lotes,
    ::testing::Values(
        CasoLotes{"Empty", "", 1},
        CasoLotes{"LongerThanABatch",
                  Registro('A') + "\r\n" + Registro('B') + std::string(kLote + 100, 'x') + "\r\n" +
                      Registro('C') + "\n",
                  3},
        CasoLotes{"LongLineWithACrAndQuotesAcrossPieces",
                  Registro('A') + "\n" + "'a;b'\r;" + std::string(2 * kLote, 'q') + ";\"" +
                      Registro('D') + "\n" + Registro('E'),
                  3},
        CasoLotes{"LongLastLineWithoutLineEnd",
                  Registro('A') + "\n" + std::string(kLote, ';') + "z", 2},
        // Data after the 24th field, or after a code 0, far beyond a batch.
        CasoLotes{"LongLineWithDataFarAfterItsFields",
                  Registro('A') + ";" + std::string(2 * kLote, ';') + "perdido\r\n" + Registro('B'),
                  3},
        CasoLotes{"LongLineWithDataFarAfterACode0",
                  Registro('A') + std::string(1, '\0') + std::string(kLote, ' ') + "; ;x\n" +
                      Registro('B') + std::string(1, '\0') + std::string(kLote, ';') + " \t\n",
                  3},
        CasoLotes{"ManyEmptyLines", Repete("\n", 3 * LoteLinhas::kMaximoLinhas) + Registro('A'), 4},
        CasoLotes{
            "ManyShortLinesThenRecords",
            Repete("a;b\r\n", LoteLinhas::kMaximoLinhas + 7) + Repete(Registro('R') + "\n", 3000),
            3},
        CasoLotes{"Code26EndsTheFileInASecondBatch",
                  Repete(Registro('S') + "\r\n", 4000) + "\x1A" + Registro('T') + "\r\n", 2},
        CasoLotes{
            "CarriageReturnsAtBatchEnds",
            Repete(Registro('U') + "\r", 3000) + "\n" + Repete(Registro('V') + "\r\r\n", 3000), 2}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace quenvara
