// "Listas.lst" shared by several copies of the program: a reading is never hurt by a saving
// that replaces the archive meanwhile, every saving takes the lock, a lock that cannot be used
// says so, and what a killed saving left behind goes with the next saving.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "apoio/ApoioFalhas.h"
#include "apoio/ApoioTestes.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "lists/ArquivoListas.h"
#include "lists/NomesListas.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::PastaTemporaria;

// Seven lists of about `bytes` bytes each of entries that do not compress.
ListasReferencia Aleatorias(std::size_t bytes, unsigned semente) {
    std::mt19937 gerador(semente);
    ListasReferencia listas;
    for (const ListaArquivada& lista : kListasSalvas)
        (listas.*lista.membro).Define(teste::EntradasAleatorias(bytes, gerador));
    return listas;
}

bool Iguais(const ListasReferencia& a, const ListasReferencia& b) {
    for (const ListaArquivada& lista : kListasArquivadas) {
        if (teste::Entradas(a.*lista.membro) != teste::Entradas(b.*lista.membro)) return false;
    }
    return true;
}

TEST(ListasCompartilhadas, ReadersNeverTakeASaveInProgressForDamage) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta / "Listas.lst";
    // Of different sizes, so that the members of one archive stand elsewhere in the other.
    const ListasReferencia a = Aleatorias(40000, 1);
    const ListasReferencia b = Aleatorias(25000, 2);
    SalvaLista(a, arquivo);

    std::atomic<bool> fim{false};
    std::atomic<int> gravacoes{0};
    std::string falhaGravacao;
    std::thread gravador([&] {
        try {
            for (int i = 0; !fim; ++i) {
                SalvaLista(i % 2 ? a : b, arquivo);
                ++gravacoes;
            }
        } catch (const Falha& falha) {
            falhaGravacao = falha.Texto();
        }
    });
    int leituras = 0;
    std::vector<std::string> falhas;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((leituras < 300 || gravacoes < 30) && falhas.size() < 5 &&
           std::chrono::steady_clock::now() < limite && falhaGravacao.empty()) {
        ListasReferencia lidas;
        InteracaoMuda semConversa(false);
        try {
            CarregaListas(lidas, arquivo, semConversa);
            if (!Iguais(lidas, a) && !Iguais(lidas, b)) falhas.push_back("a mixture");
        } catch (const Falha& falha) {
            falhas.push_back(falha.Texto());
        }
        ++leituras;
    }
    fim = true;
    gravador.join();
    EXPECT_EQ(falhaGravacao, "");
    EXPECT_TRUE(falhas.empty()) << falhas.size() << " of " << leituras << " readings failed, with "
                                << gravacoes << " savings; first: " << falhas.front();
    EXPECT_GE(gravacoes, 2);
}

TEST(ListasCompartilhadas, EverySaveWaitsForTheLock) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta / "Listas.lst";
    std::atomic<bool> salvo{false};
    std::thread gravador;
    {
        const TravaExclusiva trava(pasta / ".Listas.lst.trava", arquivo);
        gravador = std::thread([&] {
            SalvaLista(Aleatorias(100, 3), arquivo);
            salvo = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(salvo);
        EXPECT_FALSE(fs::exists(arquivo));
    }
    gravador.join();
    EXPECT_TRUE(salvo);
    EXPECT_EQ(pasta.Conteudo(), std::vector<std::string>{"Listas.lst"});
}

TEST(ListasCompartilhadas, ALockThatCannotBeUsedIsNamed) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta / "Listas.lst";
    SalvaLista(Aleatorias(100, 4), arquivo);
    fs::create_directory(pasta / ".Listas.lst.trava");
    ListasReferencia listas = Aleatorias(100, 5);
    ListasLidas lidas;
    for (const bool mesclando : {false, true}) {
        SCOPED_TRACE(mesclando ? "merging" : "plain");
        std::string texto = "(no failure)";
        try {
            if (mesclando) {
                SalvaListaMesclando(listas, arquivo, lidas);
            } else {
                SalvaLista(listas, arquivo);
            }
        } catch (const Falha& falha) {
            texto = falha.Texto();
        }
        EXPECT_NE(texto.find("\"" + TextoDoCaminho(pasta / ".Listas.lst.trava") + "\""),
                  std::string::npos)
            << texto;
        EXPECT_NE(texto.find("trava"), std::string::npos) << texto;
        EXPECT_NE(texto.find("é uma pasta"_cp), std::string::npos) << texto;
    }
}

#ifndef _WIN32

// Runs `trabalho` in a child process that is killed with SIGKILL right after it, so that
// nothing of it is undone.
template <typename Trabalho>
void MorreDepoisDe(Trabalho trabalho) {
    const pid_t filho = ::fork();
    if (filho == 0) {
        trabalho();
        ::kill(::getpid(), SIGKILL);
    }
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    ASSERT_TRUE(WIFSIGNALED(estado));
}

TEST(ListasCompartilhadas, ALockLeftByAKilledCopyServesAnyUserWhoMayWriteTheFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as two users";
    PastaTemporaria pasta;
    fs::permissions(pasta.Caminho(), fs::perms::all, fs::perm_options::replace);
    const fs::path arquivo = pasta / "Listas.lst";
    SalvaLista(Aleatorias(100, 6), arquivo);
    // Held when the copy is killed (never released: the child never gets to it).
    MorreDepoisDe(
        [&] { static_cast<void>(new TravaExclusiva(pasta / ".Listas.lst.trava", arquivo)); });
    ASSERT_TRUE(fs::exists(pasta / ".Listas.lst.trava"));

    ListasReferencia listas = Aleatorias(100, 7);
    ListasLidas lidas;
    std::string texto;
    {
        teste::ComoOutroUsuario outro;
        ASSERT_TRUE(outro.Ativo());
        try {
            SalvaListaMesclando(listas, arquivo, lidas);
        } catch (const Falha& falha) {
            texto = falha.Texto();
        }
    }
    EXPECT_EQ(texto, "");
    EXPECT_EQ(pasta.Conteudo(), std::vector<std::string>{"Listas.lst"});
}

TEST(ListasCompartilhadas, TheNextSaveRemovesWhatAKilledSaveLeft) {
    PastaTemporaria pasta;
    const fs::path arquivo = pasta / "Listas.lst";
    teste::TemporarioPrivado temporario;
    const ListasReferencia antigas = Aleatorias(1000, 8);
    SalvaLista(antigas, arquivo);
    // Killed by the file size limit while the new archive is being written: each list file
    // fits under it, two of them packed do not.
    const ListasReferencia novas = Aleatorias(30000, 9);
    MorreDepoisDe([&] {
        rlimit limite{45000, 45000};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        SalvaLista(novas, arquivo);
    });
    EXPECT_FALSE(temporario.Vazio());
    // A partial archive beside the lists, as a saving killed while copying it there leaves it.
    teste::EscreveArquivo(pasta / ".Listas.lst.k3j5h6g7f8", "parcial");
    // Names near the program's own that are not its own stay.
    teste::EscreveArquivo(pasta / ".Listas.lst.outro", "fica");
    teste::EscreveArquivo(pasta / "Listas.lst.abcdefghij", "fica");

    SalvaLista(novas, arquivo);
    EXPECT_TRUE(temporario.Vazio());
    EXPECT_EQ(pasta.Conteudo(), (std::vector<std::string>{".Listas.lst.outro", "Listas.lst",
                                                          "Listas.lst.abcdefghij"}));
    ListasReferencia lidas;
    InteracaoMuda semConversa(false);
    ASSERT_EQ(CarregaListas(lidas, arquivo, semConversa), SituacaoListas::Carregadas);
    EXPECT_TRUE(Iguais(lidas, novas));
}

#endif

}  // namespace
}  // namespace quenvara
