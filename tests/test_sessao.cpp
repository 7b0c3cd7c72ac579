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
#include "apoio/SessaoListasPadrao.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "lists/ArquivoListas.h"
#include "session/Sessao.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::LinhaRegistro;

// A session over the shop's lists, saved in a private folder, and what its listener heard.
class SessaoTeste : public teste::SessaoListasPadrao {
  protected:
    // Registered in the constructor body, when ouvidas_ already exists, so the lambda can append
    // to it at once. It captures this, and whatever the base class did to the session earlier is
    // not recorded.
    SessaoTeste() {
        ouvinte_ = sessao_.Ouve([this](MudancaSessao mudanca) { ouvidas_.push_back(mudanca); });
    }

    // Writes the same name, vendas.csv, on each call, so a second call replaces the content under
    // the path that the session may already have open. The disk-change test depends on that. Each
    // line gets CR LF, and an empty vector gives an empty file.
    fs::path Arquivo(const std::vector<std::string>& linhas) {
        std::string texto;
        for (const std::string& linha : linhas)
            texto += linha + "\r\n";
        teste::EscreveArquivo(pasta_ / "vendas.csv", texto);
        return pasta_ / "vendas.csv";
    }

    // What Ouve returned for the fixture's listener; DeixaDeOuvir needs it to remove that one.
    std::size_t ouvinte_ = 0;
    // Changes in the order heard. Tests clear it after their set-up, so that a comparison covers
    // just the operation under test.
    std::vector<MudancaSessao> ouvidas_;
};

TEST_F(SessaoTeste, OpeningAFileSetsTheWholeStateFromTheLoad) {
    // Four lines make three records: the third line, "a;b", is too short to count as one. Record 2
    // carries the one error, and the last record has its own date in field 21.
    const fs::path arquivo = Arquivo({LinhaRegistro(), LinhaRegistro({{3, "taurus"}}), "a;b",
                                      LinhaRegistro({{21, "01/02/2003"}})});
    ASSERT_EQ(sessao_.AbreArquivo(arquivo), SituacaoCarga::Carregado);

    // The exact order matters: the choice of the file is told before the end of its load.
    EXPECT_EQ(ouvidas_,
              (std::vector{MudancaSessao::ArquivoEscolhido, MudancaSessao::CargaConcluida}));
    EXPECT_TRUE(sessao_.ArquivoAberto());
    EXPECT_EQ(sessao_.NomeArquivo(), arquivo);
    EXPECT_EQ(sessao_.TamanhoArquivo(), static_cast<std::int64_t>(fs::file_size(arquivo)));
    EXPECT_EQ(sessao_.QtdRegistros(), 3);
    EXPECT_EQ(sessao_.Registros().QtdRegistros(), 3);
    EXPECT_EQ(sessao_.TotalErros(), 1);
    // Records and lines are numbered apart, both from 1. The error is in record 2, while the short
    // line is reported by its place in the file, 3.
    EXPECT_EQ(sessao_.Erros().Registro(1), 2);
    EXPECT_EQ(sessao_.UltimaCarga().linhasCurtas, std::vector<std::int64_t>{3});
    // The name takes its date from the last record here, 01/02/2003 with the slashes turned into
    // underscores, and not the 15_03_2008 that a file of default records gives.
    EXPECT_EQ(sessao_.NomeArquivoGerado(), "TORVANEXA_01_02_2003.vld");
    EXPECT_FALSE(sessao_.Carregando());
}

TEST_F(SessaoTeste, ANameThatIsNotThereChangesNothing) {
    // A file with one error is loaded first, so that a wrongly reset counter would show as 0
    // instead of 1.
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro({{3, "taurus"}})})),
              SituacaoCarga::Carregado);
    ouvidas_.clear();
    // One name does not exist and the other is a folder. Both give an empty optional, which means
    // that no load was tried, unlike a SituacaoCarga that tells how a load ended.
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
    // Only the tables and their counters go to zero. The file stays open, with its size and the
    // import name worked out from its records, and the listener hears a single change.
    sessao_.LimpaGrades();
    EXPECT_EQ(ouvidas_, std::vector{MudancaSessao::TabelasMudaram});
    EXPECT_EQ(sessao_.Registros().QtdRegistros(), 0);
    EXPECT_EQ(sessao_.Erros().QtdErros(), 0);
    EXPECT_EQ(sessao_.QtdRegistros(), 0);
    EXPECT_EQ(sessao_.TotalErros(), 0);
    EXPECT_TRUE(sessao_.ArquivoAberto());
    EXPECT_EQ(sessao_.NomeArquivoGerado(), "TORVANEXA_15_03_2008.vld");
    EXPECT_GT(sessao_.TamanhoArquivo(), 0);
}

TEST_F(SessaoTeste, AnEntryAddedAndSavedCuresTheRecordsOnRevalidation) {
    // Two records fail on the same missing brand and one on field 4, three errors in all. Adding
    // the brand cures the first two, so one error must be left after the revalidation.
    const fs::path arquivo = Arquivo({LinhaRegistro({{3, "RUGER"}}), LinhaRegistro({{3, "RUGER"}}),
                                      LinhaRegistro({{4, "FUZIL"}})});
    ASSERT_EQ(sessao_.AbreArquivo(arquivo), SituacaoCarga::Carregado);
    ASSERT_EQ(sessao_.TotalErros(), 3);

    sessao_.AcrescentaNaLista(&ListasReferencia::ListaMarcas, "RUGER");
    sessao_.SalvaLista();
    // Cleared after the saving, so that whatever adding and saving announced stays out of the
    // comparison below.
    ouvidas_.clear();
    EXPECT_EQ(sessao_.Revalida(), SituacaoCarga::Carregado);
    // A revalidation announces the tables changing and not a file being chosen, because the name
    // stays the same.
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

TEST_F(SessaoTeste, AFileChangedOnDiskIsLoadedAgainWithItsNewSizeAndSaysWhy) {
    const fs::path arquivo = Arquivo({LinhaRegistro({{3, "taurus"}})});
    ASSERT_EQ(sessao_.AbreArquivo(arquivo), SituacaoCarga::Carregado);
    EXPECT_EQ(sessao_.MotivoUltimaCarga(), MotivoCarga::Abertura);
    // Same path, new content: one record with an error becomes three without. The session still
    // holds the old size and counts until it is told to load again.
    Arquivo({LinhaRegistro(), LinhaRegistro(), LinhaRegistro()});
    ouvidas_.clear();
    // Starts with a reason other than the expected one, so the check below fails if the second
    // listener is not called.
    MotivoCarga ouvido = MotivoCarga::Abertura;
    // Reads the reason from inside the notification. The session must therefore set it before
    // announcing CargaConcluida, or a listener would see the reason of the previous load.
    const std::size_t outro = sessao_.Ouve([&](MudancaSessao mudanca) {
        if (mudanca == MudancaSessao::CargaConcluida) ouvido = sessao_.MotivoUltimaCarga();
    });

    EXPECT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Carregado);
    // This listener holds a reference to the local ouvido, while the session belongs to the
    // fixture and outlives the test body, so it has to be removed here.
    sessao_.DeixaDeOuvir(outro);
    EXPECT_EQ(ouvidas_,
              (std::vector{MudancaSessao::TabelasMudaram, MudancaSessao::CargaConcluida}));
    EXPECT_EQ(ouvido, MotivoCarga::ArquivoAlterado);
    EXPECT_EQ(sessao_.TamanhoArquivo(), static_cast<std::int64_t>(fs::file_size(arquivo)));
    EXPECT_EQ(sessao_.QtdRegistros(), 3);
    EXPECT_EQ(sessao_.TotalErros(), 0);

    // The lists changing is a revalidation as before.
    EXPECT_EQ(sessao_.Revalida(), SituacaoCarga::Carregado);
    EXPECT_EQ(sessao_.MotivoUltimaCarga(), MotivoCarga::Revalidacao);

    // Gone: a load that could not read its file, told as gone, with the file's name.
    fs::remove(arquivo);
    EXPECT_EQ(sessao_.RevalidaArquivoAlterado(), SituacaoCarga::Inexistente);
    EXPECT_EQ(interacao_.mensagens, std::vector<std::string>{std::string(kTextoArquivoSumiu) +
                                                             "\r" + TextoDoCaminho(arquivo)});
    EXPECT_FALSE(sessao_.ArquivoAberto());
    // The failed load also closes the file: the size drops back to 0 instead of keeping that of
    // the removed one.
    EXPECT_EQ(sessao_.TamanhoArquivo(), 0);
}

TEST_F(SessaoTeste, TheLastLoadKeepsTheEncodingAndTheCharactersReplaced) {
    // The bytes EF BB BF at the start mark the text as UTF-8. C3 83 is Ã, which Windows-1252 has;
    // E2 98 83 is a snowman, which it lacks and which therefore becomes one question mark.
    teste::EscreveArquivo(
        pasta_ / "vendas.csv",
        "\xEF\xBB\xBF" + LinhaRegistro({{24, "JO\xC3\x83O \xE2\x98\x83"}}) + "\r\n");
    ASSERT_EQ(sessao_.AbreArquivo(pasta_ / "vendas.csv"), SituacaoCarga::Carregado);
    EXPECT_EQ(sessao_.UltimaCarga().codificacao, CodificacaoArquivo::Utf8);
    EXPECT_EQ(sessao_.UltimaCarga().caracteresSubstituidos, 1);
    EXPECT_EQ(sessao_.Registros().Celula(24, 1), "JOÃO ?"_cp);

    // The second file has no leading mark and is taken as Windows-1252. The count must return to
    // 0, since it belongs to the last load and does not add up over several.
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro()})), SituacaoCarga::Carregado);
    EXPECT_EQ(sessao_.UltimaCarga().codificacao, CodificacaoArquivo::Windows1252);
    EXPECT_EQ(sessao_.UltimaCarga().caracteresSubstituidos, 0);
}

TEST_F(SessaoTeste, TheImportGatesNeedAFileWithoutErrors) {
    // The folder answer is ready from the start, so the two refusals below come from the state of
    // the session and not from a folder left unchosen.
    interacao_.pastaEscolhida = pasta_.Caminho();
    EXPECT_FALSE(sessao_.GerarArquivoImportacao().has_value());
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro({{3, "taurus"}})})),
              SituacaoCarga::Carregado);
    EXPECT_FALSE(sessao_.GerarArquivoImportacao().has_value());
    // One message for each refusal, in order: first with no file open, then with a file that has
    // one error.
    EXPECT_EQ(interacao_.mensagens,
              (std::vector<std::string>{
                  std::string("Não foi aberto nenhum arquivo!"_cp),
                  std::string("O arquivo não poderá ser salvo enquanto existirem erros!"_cp)}));

    // Opening a file without errors is enough to lift the refusal; the session itself is not made
    // anew.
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

    // Unlike opening a name that is not there, which says nothing, reloading a file that has gone
    // shows a message and closes it.
    EXPECT_EQ(sessao_.Revalida(), SituacaoCarga::Inexistente);
    EXPECT_EQ(
        interacao_.mensagens,
        std::vector<std::string>{"Arquivo inexistente.\r" + TextoDoCaminho(pasta_ / "vendas.csv")});
    EXPECT_FALSE(sessao_.ArquivoAberto());
    EXPECT_EQ(sessao_.QtdRegistros(), 0);

    interacao_.pastaEscolhida = pasta_.Caminho();
    EXPECT_FALSE(sessao_.GerarArquivoImportacao().has_value());
    EXPECT_EQ(interacao_.mensagens.back(), std::string("Não foi aberto nenhum arquivo!"_cp));
    // The refusal comes before the user is asked for a folder, so no folder prompt was recorded.
    EXPECT_TRUE(interacao_.instrucoesPasta.empty());
    EXPECT_EQ(teste::LeArquivo(pasta_ / "TORVANEXA_15_03_2008.vld"), "anterior");
}

TEST_F(SessaoTeste, AFileWithoutAnyRecordGivesNoImportFile) {
    interacao_.pastaEscolhida = pasta_.Caminho();
    // An empty file, and one whose lines are all empty or too short. Both load as Carregado with
    // no errors, so the check on errors lets them through and it is the lack of records that must
    // stop them.
    for (const std::vector<std::string>& linhas :
         {std::vector<std::string>{}, std::vector<std::string>{"a;b", "", "c"}}) {
        ASSERT_EQ(sessao_.AbreArquivo(Arquivo(linhas)), SituacaoCarga::Carregado);
        EXPECT_TRUE(sessao_.ArquivoAberto());
        EXPECT_EQ(sessao_.TotalErros(), 0);
        // Drops the message of the previous round, so that each round is compared with exactly
        // one.
        interacao_.mensagens.clear();
        EXPECT_FALSE(sessao_.GerarArquivoImportacao().has_value());
        EXPECT_EQ(interacao_.mensagens,
                  std::vector<std::string>{
                      std::string("O arquivo não poderá ser salvo sem nenhum registro!"_cp)});
    }
    EXPECT_TRUE(interacao_.instrucoesPasta.empty());
    // The name that would come out with no record to take a date from.
    EXPECT_FALSE(fs::exists(pasta_ / "TORVANEXA_.vld"));
}

#ifndef _WIN32
TEST_F(SessaoTeste, APipeIsRefusedBeforeAnythingChanges) {
    ASSERT_EQ(sessao_.AbreArquivo(Arquivo({LinhaRegistro()})), SituacaoCarga::Carregado);
    ouvidas_.clear();
    // Opening a pipe for reading normally waits until something opens it for writing, so the kind
    // of file has to be checked before the open or the program would hang here.
    const fs::path fifo = pasta_ / "canal.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(sessao_.AbreArquivo(fifo), SituacaoCarga::NaoAberto);
    // Here the refusal does speak and returns NaoAberto, but the state is kept as with a missing
    // name: no change is heard and the earlier file stays open.
    ASSERT_EQ(interacao_.mensagens.size(), 1u);
    EXPECT_NE(interacao_.mensagens[0].find("não é um arquivo comum"_cp), std::string::npos);
    EXPECT_TRUE(ouvidas_.empty());
    EXPECT_EQ(sessao_.NomeArquivo(), pasta_ / "vendas.csv");
    EXPECT_EQ(sessao_.QtdRegistros(), 1);
    EXPECT_TRUE(sessao_.ArquivoAberto());
}
#endif

TEST_F(SessaoTeste, TwoCopiesSavingTheSameListsLoseNothingOfEachOther) {
    teste::InteracaoRoteirizada outraInteracao;
    Sessao outra(outraInteracao, pasta_ / "Listas.lst");
    // Read before the first saving below, so this copy works from lists that are out of date by
    // the time it saves.
    ASSERT_EQ(outra.CarregaListas(), SituacaoListas::Carregadas);
    // The brands as they stood before either copy added to them; the expected lists are built on
    // these.
    const std::vector<std::string> enviadas = teste::Entradas(sessao_.Listas().ListaMarcas);

    sessao_.AcrescentaNaLista(&ListasReferencia::ListaMarcas, "RUGER");
    sessao_.SalvaLista();
    // The other copy read the lists before that saving: its own additions follow it.
    outra.AcrescentaNaLista(&ListasReferencia::ListaMarcas, "BERETTA");
    outra.AcrescentaRelacao("Brazil <--> BRASIL");
    outra.SalvaLista();
    // Saving merges with what is on disk: the entry saved by the first copy comes in ahead of this
    // copy's own, and outra holds both in memory afterwards.
    std::vector<std::string> esperadas = enviadas;
    esperadas.insert(esperadas.end(), {"RUGER", "BERETTA"});
    EXPECT_EQ(teste::Entradas(outra.Listas().ListaMarcas), esperadas);

    // The first copy saves again: the other's entries stay, and an entry both added is kept once.
    sessao_.AcrescentaNaLista(&ListasReferencia::ListaMarcas, "BERETTA");
    sessao_.AcrescentaNaLista(&ListasReferencia::ListaMarcas, "CZ");
    sessao_.SalvaLista();
    esperadas.push_back("CZ");
    EXPECT_EQ(teste::Entradas(sessao_.Listas().ListaMarcas), esperadas);
    // This relation was added only in the other copy, so it can have reached the first one only
    // through the saved lists.
    EXPECT_EQ(teste::Entradas(sessao_.Listas().ListaPRelacionados).back(), "Brazil <--> BRASIL");

    teste::InteracaoRoteirizada terceira;
    Sessao depois(terceira, pasta_ / "Listas.lst");
    ASSERT_EQ(depois.CarregaListas(), SituacaoListas::Carregadas);
    EXPECT_EQ(teste::Entradas(depois.Listas().ListaMarcas), esperadas);
    EXPECT_EQ(teste::Entradas(depois.Listas().ListaPRelacionados),
              teste::Entradas(sessao_.Listas().ListaPRelacionados));
    // No lock file is left beside the lists.
    EXPECT_EQ(pasta_.Conteudo(), std::vector<std::string>{"Listas.lst"});
}

TEST_F(SessaoTeste, AListenerThatStopsHearsNoMore) {
    // LimpaGrades does announce a change, as an earlier test shows, so an empty record proves that
    // the listener was removed.
    sessao_.DeixaDeOuvir(ouvinte_);
    sessao_.LimpaGrades();
    EXPECT_TRUE(ouvidas_.empty());
}

}  // namespace
}  // namespace quenvara
