// The working session: what its operations change, what they leave, and what its listeners hear.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "apoio/AcessoSessao.h"
#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "base/Texto.h"
#include "lists/ArquivoListas.h"
#include "session/Sessao.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaRegistro;

// A session over the shop's lists, saved in a private folder, and what its listener heard.
class SessaoTeste : public ::testing::Test {
  protected:
    SessaoTeste() {
        ListasReferencia listas;
        teste::DefineListasPadrao(listas);
        SalvaLista(listas, pasta_ / "Listas.lst");
        EXPECT_EQ(sessao_.CarregaListas(), SituacaoListas::Carregadas);
        ouvinte_ = sessao_.Ouve([this](MudancaSessao mudanca) { ouvidas_.push_back(mudanca); });
    }

    fs::path Arquivo(const std::vector<std::string>& linhas) {
        std::string texto;
        for (const std::string& linha : linhas)
            texto += linha + "\r\n";
        teste::EscreveArquivo(pasta_ / "vendas.csv", texto);
        return pasta_ / "vendas.csv";
    }

    teste::PastaTemporaria pasta_;
    teste::InteracaoRoteirizada interacao_;
    Sessao sessao_{interacao_, pasta_ / "Listas.lst"};
    std::size_t ouvinte_ = 0;
    std::vector<MudancaSessao> ouvidas_;
};

TEST_F(SessaoTeste, OpeningAFileSetsTheWholeStateFromTheLoad) {
    const fs::path arquivo = Arquivo({LinhaRegistro(), LinhaRegistro({{3, "taurus"}}), "a;b",
                                      LinhaRegistro({{21, "01/02/2003"}})});
    ASSERT_EQ(sessao_.AbreArquivo(arquivo), SituacaoCarga::Carregado);

    EXPECT_EQ(ouvidas_,
              (std::vector{MudancaSessao::ArquivoEscolhido, MudancaSessao::CargaConcluida}));
    EXPECT_TRUE(sessao_.ArquivoAberto());
    EXPECT_EQ(sessao_.NomeArquivo(), arquivo);
    EXPECT_EQ(sessao_.TamanhoArquivo(), static_cast<std::int64_t>(fs::file_size(arquivo)));
    EXPECT_EQ(sessao_.QtdRegistros(), 3);
    EXPECT_EQ(sessao_.Registros().QtdRegistros(), 3);
    EXPECT_EQ(sessao_.TotalErros(), 1);
    EXPECT_EQ(sessao_.Erros().Registro(1), 2);
    EXPECT_EQ(sessao_.UltimaCarga().linhasCurtas, std::vector<std::int64_t>{3});
    EXPECT_EQ(sessao_.NomeArquivoGerado(), "TORVANEXA_01_02_2003.vld");
    EXPECT_FALSE(sessao_.Carregando());
}

TEST_F(SessaoTeste, ANameThatIsNotThereChangesNothing) {
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro({{3, "taurus"}})})),
              SituacaoCarga::Carregado);
    ouvidas_.clear();
    for (const fs::path& nome : {pasta_ / "outro.csv", pasta_.Caminho()}) {
        EXPECT_FALSE(sessao_.AbreArquivo(nome).has_value());
    }
    EXPECT_TRUE(ouvidas_.empty());
    EXPECT_TRUE(interacao_.mensagens.empty());
    EXPECT_EQ(sessao_.NomeArquivo(), pasta_ / "vendas.csv");
    EXPECT_EQ(sessao_.QtdRegistros(), 1);
    EXPECT_EQ(sessao_.TotalErros(), 1);
}

TEST_F(SessaoTeste, LimpaGradesEmptiesTheTablesAndCountersOnly) {
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro({{3, "taurus"}})})),
              SituacaoCarga::Carregado);
    ouvidas_.clear();
    sessao_.LimpaGrades();
    EXPECT_EQ(ouvidas_, std::vector{MudancaSessao::TabelasMudaram});
    EXPECT_EQ(sessao_.Registros().QtdLinhas(), 2);
    EXPECT_EQ(sessao_.Erros().QtdLinhas(), 2);
    EXPECT_EQ(sessao_.QtdRegistros(), 0);
    EXPECT_EQ(sessao_.TotalErros(), 0);
    EXPECT_TRUE(sessao_.ArquivoAberto());
    EXPECT_EQ(sessao_.NomeArquivoGerado(), "TORVANEXA_15_03_2008.vld");
    EXPECT_GT(sessao_.TamanhoArquivo(), 0);
}

TEST_F(SessaoTeste, AnEntryAddedAndSavedCuresTheRecordsOnRevalidation) {
    const fs::path arquivo = Arquivo({LinhaRegistro({{3, "RUGER"}}), LinhaRegistro({{3, "RUGER"}}),
                                      LinhaRegistro({{4, "FUZIL"}})});
    ASSERT_EQ(sessao_.AbreArquivo(arquivo), SituacaoCarga::Carregado);
    ASSERT_EQ(sessao_.TotalErros(), 3);

    sessao_.AcrescentaNaLista(&ListasReferencia::ListaMarcas, "RUGER");
    sessao_.SalvaLista();
    ouvidas_.clear();
    EXPECT_EQ(sessao_.Revalida(), SituacaoCarga::Carregado);
    EXPECT_EQ(ouvidas_,
              (std::vector{MudancaSessao::TabelasMudaram, MudancaSessao::CargaConcluida}));
    EXPECT_EQ(sessao_.TotalErros(), 1);
    EXPECT_EQ(sessao_.QtdRegistros(), 3);

    // Saved: a new session over the same archive reads the entry back.
    teste::InteracaoRoteirizada outra;
    Sessao depois(outra, pasta_ / "Listas.lst");
    ASSERT_EQ(depois.CarregaListas(), SituacaoListas::Carregadas);
    EXPECT_EQ(teste::Entradas(depois.Listas().ListaMarcas).back(), "RUGER");
}

TEST_F(SessaoTeste, TheImportGatesNeedAFileWithoutErrors) {
    interacao_.pastaEscolhida = pasta_.Caminho();
    EXPECT_FALSE(sessao_.GerarArquivoImportacao().has_value());
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro({{3, "taurus"}})})),
              SituacaoCarga::Carregado);
    EXPECT_FALSE(sessao_.GerarArquivoImportacao().has_value());
    EXPECT_EQ(interacao_.mensagens,
              (std::vector<std::string>{
                  std::string("Não foi aberto nenhum arquivo!"_cp),
                  std::string("O arquivo não poderá ser salvo enquanto existirem erros!"_cp)}));

    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro()})), SituacaoCarga::Carregado);
    const auto gerado = sessao_.GerarArquivoImportacao();
    ASSERT_TRUE(gerado.has_value());
    EXPECT_EQ(*gerado, pasta_ / "TORVANEXA_15_03_2008.vld");
    EXPECT_TRUE(fs::is_regular_file(*gerado));
}

TEST_F(SessaoTeste, AFileGoneBeforeTheRevalidationLeavesNothingToGenerate) {
    // A good import file is there from an earlier generation; it must not be replaced.
    teste::EscreveArquivo(pasta_ / "TORVANEXA_15_03_2008.vld", "anterior");
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro()})), SituacaoCarga::Carregado);
    fs::remove(pasta_ / "vendas.csv");

    EXPECT_EQ(sessao_.Revalida(), SituacaoCarga::Inexistente);
    EXPECT_EQ(interacao_.mensagens, std::vector<std::string>{"Arquivo inexistente."});
    EXPECT_FALSE(sessao_.ArquivoAberto());
    EXPECT_EQ(sessao_.QtdRegistros(), 0);

    interacao_.pastaEscolhida = pasta_.Caminho();
    EXPECT_FALSE(sessao_.GerarArquivoImportacao().has_value());
    EXPECT_EQ(interacao_.mensagens.back(), std::string("Não foi aberto nenhum arquivo!"_cp));
    EXPECT_TRUE(interacao_.instrucoesPasta.empty());
    EXPECT_EQ(teste::LeArquivo(pasta_ / "TORVANEXA_15_03_2008.vld"), "anterior");
}

TEST_F(SessaoTeste, AFileWithoutAnyRecordGivesNoImportFile) {
    interacao_.pastaEscolhida = pasta_.Caminho();
    for (const std::vector<std::string>& linhas :
         {std::vector<std::string>{}, std::vector<std::string>{"a;b", "", "c"}}) {
        ASSERT_EQ(sessao_.AbreArquivo(Arquivo(linhas)), SituacaoCarga::Carregado);
        EXPECT_TRUE(sessao_.ArquivoAberto());
        EXPECT_EQ(sessao_.TotalErros(), 0);
        interacao_.mensagens.clear();
        EXPECT_FALSE(sessao_.GerarArquivoImportacao().has_value());
        EXPECT_EQ(interacao_.mensagens,
                  std::vector<std::string>{
                      std::string("O arquivo não poderá ser salvo sem nenhum registro!"_cp)});
    }
    EXPECT_TRUE(interacao_.instrucoesPasta.empty());
    EXPECT_FALSE(fs::exists(pasta_ / "TORVANEXA_.vld"));
}

#ifndef _WIN32
TEST_F(SessaoTeste, APipeIsRefusedBeforeAnythingChanges) {
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro()})), SituacaoCarga::Carregado);
    ouvidas_.clear();
    const fs::path fifo = pasta_ / "canal.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(sessao_.AbreArquivo(fifo), SituacaoCarga::NaoAberto);
    ASSERT_EQ(interacao_.mensagens.size(), 1u);
    EXPECT_NE(interacao_.mensagens[0].find("não é um arquivo comum"_cp), std::string::npos);
    EXPECT_TRUE(ouvidas_.empty());
    EXPECT_EQ(sessao_.NomeArquivo(), pasta_ / "vendas.csv");
    EXPECT_EQ(sessao_.QtdRegistros(), 1);
    EXPECT_TRUE(sessao_.ArquivoAberto());
}
#endif

TEST_F(SessaoTeste, AListenerThatStopsHearsNoMore) {
    sessao_.DeixaDeOuvir(ouvinte_);
    sessao_.LimpaGrades();
    EXPECT_TRUE(ouvidas_.empty());
}

}  // namespace
}  // namespace quenvara
