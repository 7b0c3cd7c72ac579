// The lines a load leaves out of the records: the texts that name them, the question asked before
// an import file is generated without them, and the answers that the revalidation of a file
// changed on disk gives again to the short lines it meets unchanged.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "apoio/SessaoListasPadrao.h"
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

TEST(TextoLinhasIgnoradas, NamesTheDataRecordsLostAndTheReplacedCharacters) {
    const std::vector<LinhaComDadosIgnorados> dados = {{12, DadosIgnorados::DepoisDoCampo24},
                                                       {40, DadosIgnorados::DepoisDeByteZero}};
    EXPECT_EQ(TextoDadosIgnorados(dados[0]),
              Cp("Linha 12: dados depois do 24º campo foram ignorados."_cp));
    EXPECT_EQ(TextoDadosIgnorados(dados[1]),
              Cp("Linha 40: dados depois de um byte 0 foram ignorados."_cp));
    const std::string linhasComDados =
        Cp("Linhas com dados ignorados: 12, 40 - o que vinha depois do 24º campo ou de um byte 0 "
           "não estará no arquivo de importação."_cp);
    EXPECT_EQ(TextoLinhasComDadosIgnorados(dados), linhasComDados);

    const std::vector<CampoSubstituido> campos = {{3, 12}, {3, 24}, {7, 15}};
    const std::string substituidos =
        Cp("Caracteres trocados por \"?\" nos registros 3, 7 - assim estarão no arquivo de "
           "importação."_cp);
    EXPECT_EQ(TextoCaracteresSubstituidos(4, campos), substituidos);
    EXPECT_EQ(TextoCaracteresSubstituidos(0, {}), "");
    EXPECT_EQ(TextoCaracteresSubstituidos(2, {}),
              Cp("2 caracteres que o Windows-1252 não tem foram trocados por \"?\" fora dos "
                 "registros."_cp));

    // Every sentence, one a line, the stopped reading last.
    const std::vector<std::int64_t> quatro = {4};
    EXPECT_EQ(AvisoLinhasIgnoradas({quatro, 9, dados, 4, campos}),
              "Linhas ignoradas: 4" + kFimCurto + "\r" + linhasComDados + "\r" + substituidos +
                  "\r" + kInterrompida);
    EXPECT_EQ(AvisoLinhasIgnoradas({{}, 0, dados, 0, {}}), linhasComDados);
}

// A session over the shop's lists, and what its user was asked.
class LinhasIgnoradasSessao : public teste::SessaoListasPadrao {
  protected:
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

    fs::path arquivo_ = pasta_ / "vendas.csv";
    const std::string r_ = LinhaRegistro();
};

using Linhas = std::vector<std::int64_t>;

TEST_F(LinhasIgnoradasSessao, SalvarAsksOnceMoreBeforeLeavingLinesOutOfTheImportFile) {
    const std::string pergunta =
        Cp("\r\rDeseja gerar o arquivo de importação sem essas linhas?"_cp);
    const std::string assimMesmo = Cp("\r\rDeseja gerar o arquivo de importação assim mesmo?"_cp);
    const std::string dados =
        Cp("Linhas com dados ignorados: 1 - o que vinha depois do 24º campo ou de um byte 0 não "
           "estará no arquivo de importação."_cp);
    const std::string trocados =
        Cp("Caracteres trocados por \"?\" no registro 2 - assim estarão no arquivo de "
           "importação."_cp);
    const std::string linhas = Cp(kLegendaLinhasIgnoradas);
    const std::string perdidos = Cp(kLegendaDadosPerdidos);
    const std::string interrompida =
        Cp("A leitura foi interrompida na linha 4: as linhas seguintes não foram lidas e não "
           "estarão no arquivo de importação."_cp);
    const struct {
        const char* nome;
        std::vector<std::string> linhas;
        std::deque<bool> respostasCarga;
        bool respostaSalvar;
        std::string legenda;
        std::string perguntaSalvar;  // empty: none asked
        bool gerado;
    } casos[] = {
        {"a line skipped, No",
         {r_, "curta", r_},
         {true},
         false,
         linhas,
         "Linhas ignoradas: 2" + kFimCurto + pergunta,
         false},
        {"a line skipped, Yes",
         {r_, "curta", r_},
         {true},
         true,
         linhas,
         "Linhas ignoradas: 2" + kFimCurto + pergunta,
         true},
        {"skipped and stopped",
         {r_, "", r_, "curta", r_},
         {true, false},
         false,
         linhas,
         "Linhas ignoradas: 2" + kFimCurto + "\r" + interrompida + pergunta,
         false},
        {"stopped only",
         {r_, r_, r_, "curta", r_},
         {false},
         true,
         linhas,
         interrompida + pergunta,
         true},
        {"nothing left out", {r_, r_}, {}, false, "", "", true},
        {"data after the 24th field, No",
         {r_ + ";X", r_},
         {},
         false,
         perdidos,
         dados + assimMesmo,
         false},
        {"data after a byte 0, Yes",
         {r_ + std::string(1, '\0') + r_, r_},
         {},
         true,
         perdidos,
         dados + assimMesmo,
         true},
        {"a character replaced, No",
         {r_, LinhaRegistro({{24, "MARIA \xE2\x98\x83"}})},
         {},
         false,
         perdidos,
         trocados + assimMesmo,
         false},
        {"a line skipped and data lost",
         {r_ + ";X", "curta", r_},
         {true},
         false,
         linhas,
         "Linhas ignoradas: 2" + kFimCurto + "\r" + dados + assimMesmo,
         false},
        // The gates come first.
        {"errors too", {LinhaRegistro({{3, "X"}}), "curta"}, {true}, true, "", "", false},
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
            EXPECT_EQ(interacao_.perguntas[0].legenda, caso.legenda);
            EXPECT_EQ(interacao_.perguntas[0].texto, caso.perguntaSalvar);
        }
        EXPECT_EQ(gerado.has_value(), caso.gerado);
        // Declined: no folder was asked for, and nothing is written.
        EXPECT_EQ(interacao_.instrucoesPasta.size(), caso.gerado ? 1u : 0u);
        EXPECT_EQ(fs::is_empty(saida), !caso.gerado);
    }
}

TEST_F(LinhasIgnoradasSessao, TheWatchersRevalidationAsksOnlyAboutShortLinesNotAnsweredBefore) {
    ASSERT_EQ(sessao_.AbreArquivo(Grava({r_, "curta;um", r_, "", r_})), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), (Linhas{2, 4}));

    // A record inserted above them moves them; a new short line comes at the end.
    Grava({r_, r_, "curta;um", r_, "", r_, "curta;dois"});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{7});
    EXPECT_EQ(Curtas(), (Linhas{3, 5, 7}));
    EXPECT_FALSE(sessao_.UltimaCarga().interrompido);
    EXPECT_EQ(sessao_.QtdRegistros(), 4);

    // A short line whose text changed is a new line.
    Grava({r_, "curta;UM", r_, "", r_});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{2});
    EXPECT_EQ(Curtas(), (Linhas{2, 4}));

    // The loads the user starts ask as before.
    ASSERT_EQ(sessao_.Revalida(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), (Linhas{2, 4}));
    ASSERT_EQ(sessao_.AbreArquivo(arquivo_), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), (Linhas{2, 4}));
}

TEST_F(LinhasIgnoradasSessao, IdenticalLinesTakeTheAnswersAsManyTimesAsTheyWereGiven) {
    ASSERT_EQ(sessao_.AbreArquivo(Grava({r_, "", r_, ""})), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), (Linhas{2, 4}));

    // Two answers for an empty line: the third empty line is asked about.
    Grava({"", r_, "", r_, ""});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{5});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{});
    EXPECT_EQ(Curtas(), (Linhas{1, 3, 5}));

    // Answers are kept for the lines the file has: once they are gone, so are their answers.
    Grava({r_});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    Grava({"", r_, ""});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), (Linhas{1, 3}));
}

TEST_F(LinhasIgnoradasSessao, ARememberedNoStopsTheReadingAgainWithoutAWord) {
    interacao_.respostas = {false};
    ASSERT_EQ(sessao_.AbreArquivo(Grava({r_, "curta", r_, r_})), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{2});
    ASSERT_EQ(interacao_.mensagens.size(), 1u);
    EXPECT_EQ(interacao_.mensagens[0].rfind(Cp("Importação Cancelada!"_cp), 0), 0u);
    interacao_.mensagens.clear();

    // Another line mended: the reading stops where the user stopped it.
    Grava({r_, "curta", LinhaRegistro({{3, "GLOCK"}}), r_, r_});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{});
    EXPECT_TRUE(interacao_.mensagens.empty());
    EXPECT_TRUE(sessao_.UltimaCarga().interrompido);
    EXPECT_EQ(Curtas(), Linhas{2});
    EXPECT_EQ(sessao_.QtdRegistros(), 1);

    // The line itself changed: asked again (the script's Yes reads on).
    Grava({r_, "curta;mudada", r_, r_});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{2});
    EXPECT_FALSE(sessao_.UltimaCarga().interrompido);
    EXPECT_EQ(sessao_.QtdRegistros(), 3);
}

TEST_F(LinhasIgnoradasSessao, AnswersARevalidationDidNotReachStillStand) {
    ASSERT_EQ(sessao_.AbreArquivo(Grava({r_, "curta;a", r_, "curta;b"})), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), (Linhas{2, 4}));

    // A new short line first, where the user stops: nothing after it is read.
    interacao_.respostas = {false};
    Grava({"nova", r_, "curta;a", r_, "curta;b"});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{1});
    ASSERT_TRUE(sessao_.UltimaCarga().interrompido);

    // Gone again: the two lines answered at the start keep their answers.
    Grava({r_, "curta;a", r_, "curta;b"});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{});
    EXPECT_EQ(Curtas(), (Linhas{2, 4}));
    EXPECT_FALSE(sessao_.UltimaCarga().interrompido);

    // So do they through a revalidation that found no file.
    fs::remove(arquivo_);
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Inexistente);
    Grava({r_, "curta;a", r_, "curta;b"});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{});
}

TEST_F(LinhasIgnoradasSessao, AShortLineIsKnownByItsWholeTextItsCarriageReturnsAside) {
    // The short line is the file's last, given with its line end; field 1 keeps 2 characters,
    // field 2 one.
    const struct {
        const char* nome;
        std::string antes;
        std::string depois;
        bool perguntada;
    } casos[] = {
        {"unchanged", "curta;um\r\n", "curta;um\r\n", false},
        {"LF for CR LF", "curta;um\r\n", "curta;um\n", false},
        {"without its line end", "curta;um\r\n", "curta;um", false},
        {"a carriage return inside", "curta;um\r\n", "cur\rta;um\r\n", false},
        {"a carriage return inside a quoted line", "curta \"x\";um\r\n", "curta \"x\r\";um\n",
         false},
        {"a letter changed beyond what the fields keep", "curta;um\r\n", "curtA;um\r\n", true},
        {"a blank added at its end", "curta;um\r\n", "curta;um \r\n", true},
        {"an empty field added", "curta;um\r\n", "curta;;um\r\n", true},
        {"a quoted line changed", "curta \"x\";um\r\n", "curta \"y\";um\r\n", true},
        {"bytes after a code 0 changed", std::string("curta;um\0x\r\n", 12),
         std::string("curta;um\0y\r\n", 12), true},
    };
    const std::string registros = r_ + "\r\n" + r_ + "\r\n";
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ASSERT_EQ(sessao_.AbreArquivo(GravaTexto(registros + caso.antes)),
                  SituacaoCarga::Carregado);
        ASSERT_FALSE(Perguntadas().empty());
        GravaTexto(registros + caso.depois);
        ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
        EXPECT_EQ(!Perguntadas().empty(), caso.perguntada);
    }
}

TEST_F(LinhasIgnoradasSessao, ALineLongerThanABatchIsKnownByItsFields) {
    // Read by pieces and never held whole: what its fields keep tells it.
    const std::string comeco(600000, 'A');
    ASSERT_EQ(sessao_.AbreArquivo(Grava({r_, comeco + ";1;TAURUS", r_})), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{2});
    ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    EXPECT_EQ(Perguntadas(), Linhas{});
    for (const std::string& depois : {comeco + ";1;GLOCK", comeco + ";1;TAURUS;X", comeco}) {
        Grava({r_, depois, r_});
        ASSERT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
        EXPECT_EQ(Perguntadas(), Linhas{2}) << depois.substr(comeco.size());
    }
}

TEST(ImpressaoLinhasCurtas, IsTheSameHoweverTheFileIsRead) {
    // Tiny short lines fill batches by their count: the lines left over begin the next batch.
    // A few records come first, and a UTF-8 copy converts to the same bytes.
    const std::vector<std::string> conteudos = {"um;1", "", "dois \"d\r\";2", "a\xE7\xE3o;3",
                                                "o'tres;3"};
    std::vector<std::string> linhas = {LinhaRegistro(), LinhaRegistro({{3, "X"}})};
    std::vector<std::size_t> conteudoDaCurta;
    for (std::size_t i = 0; i < 20000; ++i) {
        const std::size_t c = (i * 7) % conteudos.size();
        linhas.push_back(conteudos[c]);
        conteudoDaCurta.push_back(c);
    }
    std::string crlf;
    std::string lf;
    for (const std::string& linha : linhas) {
        crlf += linha + "\r\n";
        lf += linha + "\n";
    }
    std::string utf8 = "\xEF\xBB\xBF" + crlf;
    for (std::size_t p = 0; (p = utf8.find("a\xE7\xE3o", p)) != std::string::npos;)
        utf8.replace(p, 4, "a\xC3\xA7\xC3\xA3o");

    teste::PastaTemporaria pasta;
    const auto carrega = [&](const std::string& texto, const OpcoesCarga& opcoes) {
        teste::EscreveArquivo(pasta / "vendas.csv", texto);
        teste::DadosCarga dados;
        teste::DefineListasPadrao(dados.Listas);
        dados.TamanhoArquivo = static_cast<std::int64_t>(texto.size());
        teste::InteracaoRoteirizada interacao;
        return dados.Carrega(pasta / "vendas.csv", interacao, opcoes).impressoesCurtas;
    };
    const std::vector<std::uint64_t> impressoes = carrega(crlf, {});
    ASSERT_EQ(impressoes.size(), conteudoDaCurta.size());
    // The same text, the same fingerprint; another text, another.
    std::map<std::size_t, std::uint64_t> porConteudo;
    for (std::size_t i = 0; i < impressoes.size(); ++i) {
        const auto [primeira, nova] = porConteudo.emplace(conteudoDaCurta[i], impressoes[i]);
        if (!nova) {
            ASSERT_EQ(primeira->second, impressoes[i]) << "line " << i + 3;
        }
    }
    ASSERT_EQ(porConteudo.size(), conteudos.size());
    for (auto a = porConteudo.begin(); a != porConteudo.end(); ++a) {
        for (auto b = std::next(a); b != porConteudo.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " " << b->first;
    }

    OpcoesCarga pequenos;
    pequenos.tamanhoBlocoLeitura = 7;
    OpcoesCarga sse2;
    sse2.instrucoes = InstrucoesMascaras::Sse2;
    OpcoesCarga duasThreads;
    duasThreads.tamanhoMinimoLeituraAntecipada = 0;
    const struct {
        const char* nome;
        const std::string& texto;
        OpcoesCarga opcoes;
    } leituras[] = {
        {"small blocks", crlf, pequenos},
        {"16 bytes at a time", crlf, sse2},
        {"two threads", crlf, duasThreads},
        {"LF line ends", lf, {}},
        {"UTF-8", utf8, {}},
    };
    for (const auto& leitura : leituras)
        EXPECT_EQ(carrega(leitura.texto, leitura.opcoes), impressoes) << leitura.nome;
}

}  // namespace
}  // namespace quenvara
