// Where every save writes: a target that is no plain file (a folder, a pipe, a device) is
// refused with its name and left as it was; a symbolic link is followed, the file it leads to
// replaced in its own folder and the link kept.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>
#include <string>
#include <vector>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "archive/ZLIBArchive.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "export/GeracaoImportacao.h"
#include "lists/ArquivoListas.h"
#include "report/RelatorioErros.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::LeArquivo;
using teste::PastaTemporaria;
using teste::TextoDaFalha;

// The import save names its own file and takes just a folder, so the tests must know this name to
// find what it writes.
constexpr std::string_view kNomeVld = "TORVANEXA_20_03_2024.vld";

// What a save needs: a loaded file of one faulty record, and the lists.
class Destinos : public ::testing::Test {
  protected:
    // The lists come before the load because the records are checked against them. The lower-case
    // brand leaves an error row, so the report has something to write.
    Destinos() {
        teste::DefineListasPadrao(dados_.Listas);
        EscreveArquivo(pasta_ / "vendas.csv", teste::LinhaRegistro({{3, "taurus"}}) + "\r\n");
        teste::InteracaoRoteirizada interacao;
        dados_.Carrega(pasta_ / "vendas.csv", interacao);
    }

    // Each save, writing to the file `alvo` (the import file: to a file of its name in the
    // folder of `alvo`).
    struct Gravacao {
        // Shown in failure traces, and also what Escrito tells the import save by, so that text
        // must be the same in both places.
        const char* nome;
        std::function<void(const fs::path& alvo)> grava;
    };
    // The functions keep a pointer to the fixture and read its data when called, so they must not
    // outlive the test.
    std::vector<Gravacao> Gravacoes() {
        return {
            {"lists", [this](const fs::path& alvo) { SalvaLista(dados_.Listas, alvo); }},
            {"CSV report",
             [this](const fs::path& alvo) { GravaCsvErros(dados_.Erros, dados_.Registros, alvo); }},
            {"import file",
             [this](const fs::path& alvo) {
                 GravaArquivoImportacao({dados_.Registros, dados_.Listas, kNomeVld},
                                        alvo.parent_path());
             }},
        };
    }
    // The file a save writes when asked for `alvo`.
    static fs::path Escrito(const Gravacao& gravacao, const fs::path& alvo) {
        // Compared as a string, since == on two char pointers would compare addresses.
        return std::string(gravacao.nome) == "import file" ? alvo.parent_path() / kNomeVld : alvo;
    }

    PastaTemporaria pasta_;
    teste::DadosCarga dados_;
};

TEST_F(Destinos, AFolderInThePlaceOfTheTargetIsRefusedByName) {
    for (const Gravacao& gravacao : Gravacoes()) {
        SCOPED_TRACE(gravacao.nome);
        PastaTemporaria destino;
        // The obstacle goes where the save will really write: for the import file that is its
        // fixed name in the same folder, not "alvo".
        const fs::path alvo = Escrito(gravacao, destino / "alvo");
        fs::create_directory(alvo);
        // A file inside, to show that the folder is neither emptied nor replaced.
        EscreveArquivo(alvo / "dentro.txt", "fica");
        const std::string texto = TextoDaFalha([&] { gravacao.grava(destino / "alvo"); });
        EXPECT_NE(texto.find("\"" + TextoDoCaminho(alvo) + "\": "), std::string::npos) << texto;
        EXPECT_NE(texto.find("é uma pasta"_cp), std::string::npos) << texto;
        EXPECT_EQ(LeArquivo(alvo / "dentro.txt"), "fica");
        // Nothing but the folder is there, so the refused save left no temporary file either.
        EXPECT_EQ(destino.Conteudo(), std::vector<std::string>{alvo.filename().string()});
    }
}

#ifndef _WIN32
TEST_F(Destinos, APipeOrADeviceIsRefusedByNameAndStaysAsItWas) {
    for (const Gravacao& gravacao : Gravacoes()) {
        SCOPED_TRACE(gravacao.nome);
        PastaTemporaria destino;
        const fs::path alvo = Escrito(gravacao, destino / "alvo");
        ASSERT_EQ(::mkfifo(alvo.c_str(), 0600), 0);
        // A reader on the pipe, so that a save that opened it would not wait forever.
        const int leitor = ::open(alvo.c_str(), O_RDONLY | O_NONBLOCK);
        const std::string texto = TextoDaFalha([&] { gravacao.grava(destino / "alvo"); });
        ::close(leitor);
        EXPECT_NE(texto.find("\"" + TextoDoCaminho(alvo) + "\": "), std::string::npos) << texto;
        EXPECT_NE(texto.find("não é um arquivo comum"_cp), std::string::npos) << texto;
        // symlink_status looks at the entry itself without opening it, and shows that the pipe was
        // not replaced by a plain file.
        EXPECT_EQ(fs::symlink_status(alvo).type(), fs::file_type::fifo);
        EXPECT_EQ(destino.Conteudo(), std::vector<std::string>{alvo.filename().string()});
    }
    // A link to a device is refused as the device is.
    PastaTemporaria destino;
    fs::create_symlink("/dev/null", destino / "nulo.csv");
    const std::string texto =
        TextoDaFalha([&] { GravaCsvErros(dados_.Erros, dados_.Registros, destino / "nulo.csv"); });
    // The message names the link the user gave.
    EXPECT_NE(texto.find((destino / "nulo.csv").string()), std::string::npos) << texto;
    EXPECT_TRUE(fs::is_symlink(destino / "nulo.csv"));
}
#endif

#ifdef _WIN32
TEST_F(Destinos, TheNullDeviceIsRefused) {
    // A bare device name, with no folder before it.
    const std::string texto =
        TextoDaFalha([&] { GravaCsvErros(dados_.Erros, dados_.Registros, "NUL"); });
    EXPECT_NE(texto.find("\"NUL\""), std::string::npos) << texto;
}
#endif

// Makes `link` a symbolic link to `alvo`; false when the system does not let this user.
bool CriaLink(const fs::path& alvo, const fs::path& link) {
    // The error_code form does not throw, so a system that refuses links makes the tests skip
    // instead of fail.
    std::error_code erro;
    fs::create_symlink(alvo, link, erro);
    return !erro;
}

TEST_F(Destinos, ALinkIsFollowedAndTheFileItLeadsToReplacedInItsOwnFolder) {
    // Every save is tried with an absolute and with a relative link.
    for (const bool relativo : {false, true}) {
        for (const Gravacao& gravacao : Gravacoes()) {
            SCOPED_TRACE(std::string(gravacao.nome) + (relativo ? ", relative link" : ""));
            PastaTemporaria compartilhada;
            PastaTemporaria local;
            const fs::path real = Escrito(gravacao, compartilhada / "real");
            EscreveArquivo(real, "antigo");
            const fs::path link = Escrito(gravacao, local / "link");
            // Two folders made side by side: the relative target goes up from the link's folder
            // and down into the shared one. It would lead nowhere if resolved from the working
            // directory.
            const fs::path apontado =
                relativo ? fs::path("..") / compartilhada.Caminho().filename() / real.filename()
                         : real;
            if (!CriaLink(apontado, link)) GTEST_SKIP() << "no symbolic links here";
            gravacao.grava(local / "link");
            EXPECT_TRUE(fs::is_symlink(link));
            // The link keeps its target text exactly, relative or absolute, so it was not made
            // anew.
            EXPECT_EQ(fs::read_symlink(link), apontado);
            EXPECT_NE(LeArquivo(real), "antigo");
            // One entry in each folder: the new file took the old one's place, and no temporary
            // file stays in either.
            EXPECT_EQ(compartilhada.Conteudo(), std::vector<std::string>{real.filename().string()});
            EXPECT_EQ(local.Conteudo(), std::vector<std::string>{link.filename().string()});
        }
    }
}

TEST_F(Destinos, ALinkToNothingYetGetsItsFile) {
    PastaTemporaria compartilhada;
    PastaTemporaria local;
    // The link is made before its target exists, so a save that tests for the target's existence
    // through the link finds nothing there.
    if (!CriaLink(compartilhada / "Listas.lst", local / "Listas.lst")) {
        GTEST_SKIP() << "no symbolic links here";
    }
    SalvaLista(dados_.Listas, local / "Listas.lst");
    EXPECT_TRUE(fs::is_symlink(local / "Listas.lst"));
    EXPECT_TRUE(fs::is_regular_file(compartilhada / "Listas.lst"));
    ListasReferencia lidas;
    teste::InteracaoRoteirizada interacao;
    // Read back through the link, to show that the file made at its end is a complete list file
    // and not just an entry of that name.
    ASSERT_EQ(CarregaListas(lidas, local / "Listas.lst", interacao), SituacaoListas::Carregadas);
    EXPECT_EQ(teste::Entradas(lidas.ListaMarcas), teste::Entradas(dados_.Listas.ListaMarcas));
}

TEST_F(Destinos, ExtractedMembersRefuseATargetThatIsNoPlainFile) {
    PastaTemporaria destino;
    const fs::path vld =
        GravaArquivoImportacao({dados_.Registros, dados_.Listas, kNomeVld}, destino.Caminho());
    PastaTemporaria extraidos;
    // A folder under the name of one of the files the extraction writes.
    fs::create_directory(extraidos / "temp.3");
    const std::string texto =
        TextoDaFalha([&] { ExtraiArquivoImportacao(vld, extraidos.Caminho()); });
    EXPECT_NE(texto.find(TextoDoCaminho(extraidos / "temp.3")), std::string::npos) << texto;
    EXPECT_TRUE(fs::is_directory(extraidos / "temp.3"));
#ifndef _WIN32
    PastaTemporaria outros;
    ASSERT_EQ(::mkfifo((outros / "temp.1").c_str(), 0600), 0);
    // As above, a reader keeps an extraction that opened the pipe for writing from waiting
    // forever.
    const int leitor = ::open((outros / "temp.1").c_str(), O_RDONLY | O_NONBLOCK);
    const std::string fila = TextoDaFalha([&] { ExtraiArquivoImportacao(vld, outros.Caminho()); });
    ::close(leitor);
    EXPECT_NE(fila.find(TextoDoCaminho(outros / "temp.1")), std::string::npos) << fila;
    EXPECT_EQ(fs::symlink_status(outros / "temp.1").type(), fs::file_type::fifo);
#endif
}

TEST(MesmoArquivo, IsTheFileItselfByAnyName) {
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "vendas.csv", "registros");
    // The same content under another name: what counts is the file, not its bytes.
    EscreveArquivo(pasta / "outro.csv", "registros");
    fs::create_directory(pasta / "sub");
    EXPECT_TRUE(MesmoArquivo(pasta / "vendas.csv", pasta / "vendas.csv"));
    EXPECT_TRUE(MesmoArquivo(pasta / "vendas.csv", pasta / "sub" / ".." / "." / "vendas.csv"));
    EXPECT_FALSE(MesmoArquivo(pasta / "vendas.csv", pasta / "outro.csv"));
    EXPECT_FALSE(MesmoArquivo(pasta / "vendas.csv", pasta / "nao-existe.csv"));
    // A file that does not exist is not the same as anything, not even under the same path.
    EXPECT_FALSE(MesmoArquivo(pasta / "nao-existe.csv", pasta / "nao-existe.csv"));
    std::error_code erro;
    fs::create_hard_link(pasta / "vendas.csv", pasta / "elo.csv", erro);
    // Some file systems have no hard links; the check is then left out and the rest still runs.
    if (!erro) {
        EXPECT_TRUE(MesmoArquivo(pasta / "elo.csv", pasta / "vendas.csv"));
    }
    if (CriaLink(pasta / "vendas.csv", pasta / "link.csv")) {
        EXPECT_TRUE(MesmoArquivo(pasta / "link.csv", pasta / "vendas.csv"));
    }
}

TEST_F(Destinos, NoReportOverTheRecordFile) {
    // The folder must exist, as the path below passes through it before going back up.
    fs::create_directory(pasta_ / "sub");
    const std::string texto = TextoDaFalha([&] {
        // The same record file by a longer path: comparing the two texts would let the report
        // through.
        ConfereDestinoRelatorio(pasta_ / "sub" / ".." / "vendas.csv", pasta_ / "vendas.csv");
    });
    EXPECT_NE(texto.find("não pode ser gravado sobre o arquivo de vendas"_cp), std::string::npos)
        << texto;
    // The text TextoDaFalha gives when nothing was thrown: another name in the same folder is
    // accepted.
    EXPECT_EQ(
        TextoDaFalha([&] { ConfereDestinoRelatorio(pasta_ / "erros.csv", pasta_ / "vendas.csv"); }),
        "(no failure)");
}

}  // namespace
}  // namespace quenvara
