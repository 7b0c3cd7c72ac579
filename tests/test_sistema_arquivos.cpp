/*
 * Exercises the file operations on real files, each test in its own temporary folder. A file made
 * by CriaArquivoUnico is filled and then put in place by SubstituiArquivo, so the tests check
 * content, leftovers and permissions after that path. The rest covers finding a name whatever its
 * letter case, the wording of failures and the conversion of paths to and from cp1252 text.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "apoio/ApoioTestes.h"
#include "base/Arquivo.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

namespace quenvara {
namespace {

using teste::EscreveArquivo;
using teste::LeArquivo;
using teste::PastaTemporaria;
using teste::TextoDaFalha;

TEST(SistemaArquivos, ReplaceTakesThePlaceOfAnExistingFile) {
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "alvo", "antigo");
    EscreveArquivo(pasta / "novo", "conteudo novo");
    SubstituiArquivo(pasta / "novo", pasta / "alvo");
    EXPECT_EQ(LeArquivo(pasta / "alvo"), "conteudo novo");
    // The source name is gone as well: it was moved and not copied.
    EXPECT_EQ(pasta.Conteudo(), std::vector<std::string>{"alvo"});
}

#ifndef _WIN32
TEST(SistemaArquivos, AReplacedFileKeepsItsPermissionsAndANewOneGetsTheUsual) {
    namespace fs = std::filesystem;
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "Listas.lst", "antigo");
    fs::permissions(pasta / "Listas.lst", static_cast<fs::perms>(0644));
    // The private mode must not pass to the target, which keeps the 0644 of the file it replaces.
    const auto novo = CriaArquivoUnico(pasta.Caminho(), ".Listas.lst.");  // private: 0600
    EscreveArquivo(novo, "novo");
    SubstituiArquivo(novo, pasta / "Listas.lst");
    EXPECT_EQ(fs::status(pasta / "Listas.lst").permissions(), static_cast<fs::perms>(0644));

    // umask can be read only by setting it, so it is set to 0 and put back at once, before any
    // file is created.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    const auto outro = CriaArquivoUnico(pasta.Caminho(), ".TORVANEXA-");
    SubstituiArquivo(outro, pasta / "TORVANEXA_.vld");
    // With no file to replace, the mode is the usual one for new files: a mask of 022 gives 0666 &
    // ~022 = 0644.
    EXPECT_EQ(fs::status(pasta / "TORVANEXA_.vld").permissions(),
              static_cast<fs::perms>(0666 & ~mascara));
}
#endif

TEST(SistemaArquivos, UniqueFilesAreNewAndEmpty) {
    PastaTemporaria pasta;
    const auto a = CriaArquivoUnico(pasta.Caminho(), "ZLB");
    const auto b = CriaArquivoUnico(pasta.Caminho(), "ZLB");
    // The first file still exists when the second is asked for, so the same prefix must give
    // another name.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.filename().string().rfind("ZLB", 0), 0u);
    EXPECT_EQ(std::filesystem::file_size(a), 0u);
}

TEST(SistemaArquivos, CaseIgnoringLookupFindsTheStoredName) {
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "UF.txt", "SP");
    const auto achado = BuscaIgnorandoCaixa(pasta.Caminho(), "Uf.TXT");
    ASSERT_TRUE(achado.has_value());
    EXPECT_EQ(LeArquivo(*achado), "SP");
#ifndef _WIN32
    // Windows opens the file under any letter case, so the name asked for serves as it is.
    EXPECT_EQ(achado->filename(), "UF.txt");
#endif
    EXPECT_FALSE(BuscaIgnorandoCaixa(pasta.Caminho(), "Marcas.TXT").has_value());
}

TEST(SistemaArquivos, FailuresNameTheFileInTheUsersWords) {
    PastaTemporaria pasta;
    const auto faltando = pasta / "faltando.csv";
    EXPECT_EQ(TextoDaFalha([&] { Arquivo::Abre(faltando, Arquivo::Modo::LeituraCompartilhada); }),
              std::string("Não foi possível abrir o arquivo \""_cp) + TextoDoCaminho(faltando) +
                  std::string("\": arquivo ou pasta não encontrado"_cp));
    // A folder exists but cannot be read as a file, so its message has to differ from the one for
    // a missing name.
    EXPECT_NE(TextoDaFalha([&] {
                  Arquivo::Abre(pasta.Caminho(), Arquivo::Modo::LeituraCompartilhada);
              }).find("é uma pasta"_cp),
              std::string::npos);
}

TEST(SistemaArquivos, PathsRoundTripThroughCp1252Text) {
    const std::string nome("Pasta de Conceição/açaí.csv"_cp);
    EXPECT_EQ(TextoDoCaminho(CaminhoDoTexto(nome)), nome);
}

}  // namespace
}  // namespace quenvara
