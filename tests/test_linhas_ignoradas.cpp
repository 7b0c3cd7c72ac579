// The lines a load leaves out of the records: the texts that name them, and the question asked
// before an import file is generated without them.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "base/LinhasIgnoradas.h"
#include "base/Texto.h"
#include "export/GeracaoImportacao.h"
#include "lists/ArquivoListas.h"
#include "session/Sessao.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaRegistro;

std::string Cp(std::string_view texto) {
    return std::string(texto);
}

const std::string kFimCurto = Cp(" - esses registros não estarão no arquivo de importação."_cp);
const std::string kInterrompida =
    Cp("A leitura foi interrompida na linha 9: as linhas seguintes não foram lidas e não estarão "
       "no arquivo de importação."_cp);

TEST(TextoLinhasIgnoradas, NamesTheFirstTenLinesThenCountsTheRest) {
    const struct {
        std::vector<std::int64_t> linhas;
        std::string texto;
    } casos[] = {
        {{}, ""},
        {{10, 15}, "Linhas ignoradas: 10, 15" + kFimCurto},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         "Linhas ignoradas: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10" + kFimCurto},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2000000},
         "Linhas ignoradas: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 e mais 2" + kFimCurto},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TextoLinhasIgnoradas(caso.linhas), caso.texto) << caso.linhas.size();
}

TEST(TextoLinhasIgnoradas, AStoppedReadingIsSaidOnALineOfItsOwn) {
    const std::vector<std::int64_t> quatro = {4};
    EXPECT_EQ(AvisoLinhasIgnoradas({}), "");
    EXPECT_EQ(AvisoLinhasIgnoradas({quatro, 0}), "Linhas ignoradas: 4" + kFimCurto);
    EXPECT_EQ(AvisoLinhasIgnoradas({{}, 9}), kInterrompida);
    EXPECT_EQ(AvisoLinhasIgnoradas({quatro, 9}),
              "Linhas ignoradas: 4" + kFimCurto + "\r" + kInterrompida);
}

// A session over the shop's lists, and what its user was asked.
class LinhasIgnoradasSessao : public ::testing::Test {
  protected:
    LinhasIgnoradasSessao() {
        ListasReferencia listas;
        teste::DefineListasPadrao(listas);
        SalvaLista(listas, pasta_ / "Listas.lst");
        EXPECT_EQ(sessao_.CarregaListas(), SituacaoListas::Carregadas);
    }

    // The record file as another program saves it, each line ended by CR LF.
    fs::path Grava(const std::vector<std::string>& linhas) {
        std::string texto;
        for (const std::string& linha : linhas)
            texto += linha + "\r\n";
        return GravaTexto(texto);
    }
    fs::path GravaTexto(const std::string& texto) {
        teste::EscreveArquivo(arquivo_, texto);
        return arquivo_;
    }

    // The lines the user was asked about since the last call, by the numbers the questions name.
    std::vector<std::int64_t> Perguntadas() {
        std::vector<std::int64_t> linhas;
        for (const teste::InteracaoRoteirizada::PerguntaFeita& pergunta : interacao_.perguntas) {
            EXPECT_EQ(pergunta.legenda, Cp("Erro na importação"_cp));
            EXPECT_EQ(pergunta.texto.rfind("A linha ", 0), 0u) << pergunta.texto;
            linhas.push_back(std::stoll(pergunta.texto.substr(8)));
        }
        interacao_.perguntas.clear();
        return linhas;
    }

    const std::vector<std::int64_t>& Curtas() { return sessao_.UltimaCarga().linhasCurtas; }

    teste::PastaTemporaria pasta_;
    fs::path arquivo_ = pasta_ / "vendas.csv";
    teste::InteracaoRoteirizada interacao_;
    Sessao sessao_{interacao_, pasta_ / "Listas.lst"};
    const std::string r_ = LinhaRegistro();
};

using Linhas = std::vector<std::int64_t>;

TEST_F(LinhasIgnoradasSessao, SalvarAsksOnceMoreBeforeLeavingLinesOutOfTheImportFile) {
    const std::string pergunta =
        Cp("\r\rDeseja gerar o arquivo de importação sem essas linhas?"_cp);
    const std::string interrompida =
        Cp("A leitura foi interrompida na linha 4: as linhas seguintes não foram lidas e não "
           "estarão no arquivo de importação."_cp);
    const struct {
        const char* nome;
        std::vector<std::string> linhas;
        std::deque<bool> respostasCarga;
        bool respostaSalvar;
        std::string perguntaSalvar;  // empty: none asked
        bool gerado;
    } casos[] = {
        {"a line skipped, No",
         {r_, "curta", r_},
         {true},
         false,
         "Linhas ignoradas: 2" + kFimCurto + pergunta,
         false},
        {"a line skipped, Yes",
         {r_, "curta", r_},
         {true},
         true,
         "Linhas ignoradas: 2" + kFimCurto + pergunta,
         true},
        {"skipped and stopped",
         {r_, "", r_, "curta", r_},
         {true, false},
         false,
         "Linhas ignoradas: 2" + kFimCurto + "\r" + interrompida + pergunta,
         false},
        {"stopped only", {r_, r_, r_, "curta", r_}, {false}, true, interrompida + pergunta, true},
        {"nothing left out", {r_, r_}, {}, false, "", true},
        // The gates come first.
        {"errors too", {LinhaRegistro({{3, "X"}}), "curta"}, {true}, true, "", false},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const fs::path saida = pasta_ / ("saida" + std::to_string(++n));
        fs::create_directory(saida);
        interacao_.respostas = caso.respostasCarga;
        ASSERT_EQ(sessao_.AbreArquivo(Grava(caso.linhas)), SituacaoCarga::Carregado);
        interacao_.perguntas.clear();
        interacao_.instrucoesPasta.clear();
        interacao_.respostas = {caso.respostaSalvar};
        interacao_.pastaEscolhida = saida;

        const std::optional<fs::path> gerado = sessao_.GerarArquivoImportacao();
        if (caso.perguntaSalvar.empty()) {
            EXPECT_TRUE(interacao_.perguntas.empty());
        } else {
            ASSERT_EQ(interacao_.perguntas.size(), 1u);
            EXPECT_EQ(interacao_.perguntas[0].legenda, kLegendaLinhasIgnoradas);
            EXPECT_EQ(interacao_.perguntas[0].texto, caso.perguntaSalvar);
        }
        EXPECT_EQ(gerado.has_value(), caso.gerado);
        // Declined: no folder was asked for, and nothing is written.
        EXPECT_EQ(interacao_.instrucoesPasta.size(), caso.gerado ? 1u : 0u);
        EXPECT_EQ(fs::is_empty(saida), !caso.gerado);
    }
}

}  // namespace
}  // namespace quenvara
