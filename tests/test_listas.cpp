#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "archive/ZLIBArchive.h"
#include "base/Falha.h"
#include "base/Texto.h"
#include "lists/ArquivoListas.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::InteracaoRoteirizada;
using teste::LeArquivo;
using teste::PastaTemporaria;
using teste::TemporarioPrivado;
using Textos = std::vector<std::string>;

ListasReferencia ListasDeExemplo() {
    ListasReferencia listas;
    listas.ListaPaises.Define({"BRASIL", "ALEMANHA", std::string("PERÚ"_cp)});
    listas.ListaPRelacionados.Define({"Deutschland <--> ALEMANHA"});
    listas.ListaUf.Define({"SP", "RJ"});
    listas.ListaMarcas.Define({"TAURUS ", "", "CBC"});
    listas.ListaEspecies.Define({"PISTOLA", std::string("REVÓLVER"_cp)});
    listas.ListaModelos.Define({});
    listas.ListaCalibres.Define({".38 SPL", "9X19MM"});
    return listas;
}

std::vector<std::pair<std::string, std::string>> Membros(const fs::path& arquivo) {
    TZLBArchive leitor;
    leitor.OpenArchive(arquivo);
    std::vector<std::pair<std::string, std::string>> membros;
    for (int i = 0; i < leitor.FileCount(); ++i) {
        TArchiveEntry entrada;
        leitor.GetEntry(i, entrada);
        TArchiveMemoryStream conteudo;
        leitor.ExtractToStream(i, conteudo);
        membros.emplace_back(entrada.FileName, conteudo.TakeBytes());
    }
    return membros;
}

// An archive whose members are the given files, written under the given names.
void CriaArquivoListas(const fs::path& arquivo,
                       const std::vector<std::pair<std::string, std::string>>& membros) {
    PastaTemporaria fontes;
    TZLBArchive escritor;
    escritor.CreateArchive(arquivo);
    for (const auto& [nome, texto] : membros) {
        EscreveArquivo(fontes / nome, texto);
        escritor.AddFile(fontes / nome);
    }
    escritor.CloseArchive();
}

TEST(LeTextoLista, EveryLineEndStyleGivesTheSameEntries) {
    struct Caso {
        std::string texto;
        Textos entradas;
    };
    const std::vector<Caso> casos = {
        {"a\r\nb\r\nc", {"a", "b", "c"}},
        {"a\nb\nc\n", {"a", "b", "c"}},
        {"a\rb\rc\r", {"a", "b", "c"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {std::string("a\r\nb\0c\r\nd", 10), {"a", "b"}},
        {"  x\t\r\n", {"  x\t"}},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(teste::Entradas(LeTextoLista(caso.texto)), caso.entradas) << caso.texto;
    }
}

TEST(TextoLista, EveryEntryEndsWithCrLf) {
    ListaTextos lista;
    lista.Define({"a", "", "b "});
    EXPECT_EQ(TextoLista(lista), "a\r\n\r\nb \r\n");
    EXPECT_EQ(TextoLista(ListaTextos()), "");
}

TEST(CarregaListas, MissingArchiveSaysSoAndLeavesTheListsEmpty) {
    PastaTemporaria pasta;
    ListasReferencia listas = ListasDeExemplo();
    InteracaoRoteirizada interacao;
    EXPECT_EQ(CarregaListas(listas, pasta / "Listas.lst", interacao),
              SituacaoListas::ArquivoInexistente);
    ASSERT_EQ(interacao.mensagens.size(), 1u);
    EXPECT_EQ(interacao.mensagens[0],
              " As listas do Sistema não foram carregadas!\r O aplicativo será encerrado. \r A "
              "reinstalação do mesmo pode solucionar o problema."_cp);
    EXPECT_EQ(listas.ListaPaises.Tamanho(), 0u);
    EXPECT_EQ(listas.ListaCalibres.Tamanho(), 0u);
}

TEST(SalvaLista, WritesTheSevenMembersInOrderAndLeavesNoListFile) {
    PastaTemporaria pasta;
    TemporarioPrivado temporario;
    EscreveArquivo(pasta / "Listas.lst", "old");
    SalvaLista(ListasDeExemplo(), pasta / "Listas.lst");

    const auto membros = Membros(pasta / "Listas.lst");
    const std::vector<std::pair<std::string, std::string>> esperados = {
        {"Marcas.txt", "TAURUS \r\n\r\nCBC\r\n"},
        {"PRelacionados.txt", "Deutschland <--> ALEMANHA\r\n"},
        {"Calibres.txt", ".38 SPL\r\n9X19MM\r\n"},
        {"Modelos.txt", ""},
        {"Especies.txt", std::string("PISTOLA\r\nREVÓLVER\r\n"_cp)},
        {"Paises.TXT", std::string("BRASIL\r\nALEMANHA\r\nPERÚ\r\n"_cp)},
        {"UF.txt", "SP\r\nRJ\r\n"},
    };
    EXPECT_EQ(membros, esperados);
    EXPECT_EQ(pasta.Conteudo(), Textos{"Listas.lst"});
    EXPECT_TRUE(temporario.Vazio());
}

TEST(SalvaLista, SavingAndLoadingGivesTheSameListsWithCountriesTrimmed) {
    PastaTemporaria pasta;
    TemporarioPrivado temporario;
    ListasReferencia listas = ListasDeExemplo();
    listas.ListaPaises.Adiciona(" CHILE\t");
    listas.ListaMarcas.Adiciona("GLOCK  ");
    SalvaLista(listas, pasta / "Listas.lst");

    ListasReferencia lidas;
    InteracaoRoteirizada interacao;
    ASSERT_EQ(CarregaListas(lidas, pasta / "Listas.lst", interacao), SituacaoListas::Carregadas);
    EXPECT_TRUE(interacao.mensagens.empty());
    EXPECT_EQ(teste::Entradas(lidas.ListaPaises),
              (Textos{"BRASIL", "ALEMANHA", std::string("PERÚ"_cp), "CHILE"}));
    EXPECT_EQ(teste::Entradas(lidas.ListaMarcas), (Textos{"TAURUS ", "", "CBC", "GLOCK  "}));
    EXPECT_EQ(teste::Entradas(lidas.ListaPRelacionados),
              teste::Entradas(listas.ListaPRelacionados));
    EXPECT_EQ(teste::Entradas(lidas.ListaUf), teste::Entradas(listas.ListaUf));
    EXPECT_EQ(teste::Entradas(lidas.ListaEspecies), teste::Entradas(listas.ListaEspecies));
    EXPECT_EQ(teste::Entradas(lidas.ListaModelos), teste::Entradas(listas.ListaModelos));
    EXPECT_EQ(teste::Entradas(lidas.ListaCalibres), teste::Entradas(listas.ListaCalibres));

    // Saving twice in a row gives the same archive.
    SalvaLista(lidas, pasta / "Listas.lst");
    const std::string primeiro = LeArquivo(pasta / "Listas.lst");
    SalvaLista(lidas, pasta / "Listas.lst");
    EXPECT_EQ(LeArquivo(pasta / "Listas.lst"), primeiro);
    EXPECT_EQ(pasta.Conteudo(), Textos{"Listas.lst"});
}

TEST(CarregaListas, MemberNamesMatchWithLetterCaseIgnored) {
    PastaTemporaria pasta;
    CriaArquivoListas(pasta / "Listas.lst", {{"uf.txt", "SP\r\n"},
                                             {"PAISES.txt", " BRASIL \r\n"},
                                             {"marcas.TXT", "CBC"},
                                             {"ESPECIES.TXT", "PISTOLA\n"},
                                             {"Modelos.TXT", "G2C\r"},
                                             {"calibres.txt", ".22 LR\r\n"},
                                             {"prelacionados.TXT", ""}});
    ListasReferencia listas;
    InteracaoRoteirizada interacao;
    ASSERT_EQ(CarregaListas(listas, pasta / "Listas.lst", interacao), SituacaoListas::Carregadas);
    EXPECT_EQ(teste::Entradas(listas.ListaPaises), Textos{"BRASIL"});
    EXPECT_EQ(teste::Entradas(listas.ListaUf), Textos{"SP"});
    EXPECT_EQ(teste::Entradas(listas.ListaMarcas), Textos{"CBC"});
    EXPECT_EQ(teste::Entradas(listas.ListaModelos), Textos{"G2C"});
    EXPECT_TRUE(teste::Entradas(listas.ListaPRelacionados).empty());
    EXPECT_EQ(pasta.Conteudo(), Textos{"Listas.lst"});  // nothing extracted beside it
}

TEST(CarregaListas, DamagedArchiveOrMissingMemberIsRaisedAndNoListIsRead) {
    PastaTemporaria pasta;
    CriaArquivoListas(pasta / "Listas.lst", {{"Paises.TXT", "BRASIL\r\n"}, {"UF.txt", "SP\r\n"}});
    ListasReferencia listas = ListasDeExemplo();
    InteracaoRoteirizada interacao;
    try {
        CarregaListas(listas, pasta / "Listas.lst", interacao);
        FAIL() << "no failure";
    } catch (const Falha& falha) {
        EXPECT_EQ(falha.Texto(), "File not found in archive");
    }
    EXPECT_EQ(listas.ListaPaises.Tamanho(), 0u);
    EXPECT_EQ(listas.ListaUf.Tamanho(), 0u);

    std::string bytes = LeArquivo(pasta / "Listas.lst");
    bytes[0] = static_cast<char>(bytes[0] ^ 1);
    EscreveArquivo(pasta / "Listas.lst", bytes);
    try {
        CarregaListas(listas, pasta / "Listas.lst", interacao);
        FAIL() << "no failure";
    } catch (const Falha& falha) {
        EXPECT_EQ(falha.Texto(), "The archive file appears to be corrupted");
    }
    EXPECT_TRUE(interacao.mensagens.empty());
}

TEST(SalvaLista, AFailedSaveKeepsTheOldArchiveAndLeavesNothingBehind) {
    PastaTemporaria pasta;
    TemporarioPrivado temporario;
    SalvaLista(ListasDeExemplo(), pasta / "Listas.lst");
    const std::string antes = LeArquivo(pasta / "Listas.lst");

    ListasReferencia novas = ListasDeExemplo();
    novas.ListaMarcas.Adiciona("NOVA");
    // The target's place is taken by a folder: the new archive is built but cannot replace it.
    fs::create_directory(pasta / "ocupado");
    EscreveArquivo(pasta / "ocupado" / "x", "");
    EXPECT_THROW(SalvaLista(novas, pasta / "ocupado"), Falha);
    // A folder that does not exist.
    EXPECT_THROW(SalvaLista(novas, pasta / "nao-existe" / "Listas.lst"), Falha);

    EXPECT_EQ(LeArquivo(pasta / "Listas.lst"), antes);
    EXPECT_EQ(pasta.Conteudo(), (Textos{"Listas.lst", "ocupado"}));
    EXPECT_TRUE(temporario.Vazio());
}

// The checks look lists up from two threads at once: the first lookups of a list build its
// sets while the other thread waits for them, and every lookup answers as the entries say.
TEST(ListaTextos, LookupsFromTwoThreadsAtOnceGiveTheEntriesAnswers) {
    std::vector<std::string> itens;
    for (int i = 0; i < 20000; ++i)
        itens.push_back(" Item " + std::to_string(i) + " ");
    ListaTextos lista;
    lista.Define(itens);
    std::atomic<int> erradas{0};
    auto procura = [&](int primeira) {
        for (int i = primeira; i < 20000; i += 7) {
            const std::string numero = std::to_string(i);
            if (!lista.ContemAparado("Item " + numero)) ++erradas;
            if (!lista.ContemAparadoMaiusculo("ITEM " + numero)) ++erradas;
            if (lista.Busca(" iTEM " + numero + " ") != i) ++erradas;
            if (lista.ContemAparado("Item x" + numero)) ++erradas;
        }
    };
    std::thread outra(procura, 3);
    procura(0);
    outra.join();
    EXPECT_EQ(erradas, 0);
}

// A copy keeps its own entries; a list moved from is empty and can be used again; every change
// gives a new version, so that what other code built from the entries is built again.
TEST(ListaTextos, CopiesAndMovesKeepEachListsOwnEntries) {
    ListaTextos original;
    original.Define({"TAURUS", " CBC "});
    ASSERT_TRUE(original.ContemAparado("CBC"));
    ListaTextos copia = original;
    copia.Adiciona("GLOCK");
    EXPECT_EQ(teste::Entradas(original), (Textos{"TAURUS", " CBC "}));
    EXPECT_FALSE(original.ContemAparado("GLOCK"));
    EXPECT_TRUE(copia.ContemAparado("GLOCK"));

    const std::uint64_t versao = copia.Versao();
    ListaTextos destino;
    destino.Define({"ANTIGA"});
    destino.ContemAparado("ANTIGA");
    const std::uint64_t versaoDestino = destino.Versao();
    destino = std::move(copia);
    EXPECT_EQ(teste::Entradas(destino), (Textos{"TAURUS", " CBC ", "GLOCK"}));
    EXPECT_FALSE(destino.ContemAparado("ANTIGA"));
    EXPECT_TRUE(destino.ContemAparado("GLOCK"));
    EXPECT_NE(destino.Versao(), versaoDestino);
    EXPECT_EQ(copia.Tamanho(), 0u);
    EXPECT_FALSE(copia.ContemAparado("GLOCK"));
    EXPECT_NE(copia.Versao(), versao);
    copia.Adiciona("NOVA");
    EXPECT_TRUE(copia.ContemAparado("NOVA"));
}

}  // namespace
}  // namespace quenvara
