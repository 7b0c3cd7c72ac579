// Paths as users have them: folders named with accented letters, the system's temporary folder
// moved into one, the program's own folder, and on Windows drive letters and "\" separators.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "apoio/ApoioTestes.h"
#include "apoio/ApoioValidacao.h"
#include "archive/ZLIBArchive.h"
#include "base/Arquivo.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"
#include "export/GeracaoImportacao.h"
#include "lists/ArquivoListas.h"
#include "validation/CarregarArquivo.h"
#include "validation/TamanhoDoArquivo.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::EscreveArquivo;
using teste::LeArquivo;
using teste::PastaTemporaria;

// `preferred_separator` is a wide character on Windows and a narrow one elsewhere. The cast makes
// it a char, so that it joins the narrow texts of an expected message; both "\" and "/" fit in one
// byte.
constexpr char kSeparador = static_cast<char>(fs::path::preferred_separator);

// A user's folder whose names hold letters of cp1252 beyond ASCII.
struct PastaAcentuada {
    // Members are initialised in the order of their declaration and `pasta` starts from this one's
    // path, so `raiz` has to stay first.
    PastaTemporaria raiz;
    fs::path pasta = raiz.Caminho() / CaminhoDoTexto("Vendas de Março"_cp) /
                     CaminhoDoTexto("Conceição & Ângela"_cp);
    PastaAcentuada() { fs::create_directories(pasta); }
};

// The load, the lists, the import file and its extraction, all in `pasta`.
void TrabalhoCompletoEm(const fs::path& pasta) {
    fs::create_directories(pasta);
    const fs::path registros = pasta / CaminhoDoTexto("Vendas março.csv"_cp);
    EscreveArquivo(registros, teste::LinhaRegistro() + "\r\n");

    // The lists and the size are set before the load runs: with these lists its one record passes
    // every check.
    teste::DadosCarga dados;
    teste::DefineListasPadrao(dados.Listas);
    dados.TamanhoArquivo = TamanhoDoArquivo(registros);
    EXPECT_EQ(dados.TamanhoArquivo, static_cast<std::int64_t>(fs::file_size(registros)));
    teste::InteracaoRoteirizada interacao;
    EXPECT_EQ(dados.Carrega(registros, interacao).situacao, SituacaoCarga::Carregado);
    EXPECT_EQ(dados.QtdRegistros, 1);
    EXPECT_EQ(dados.TotalErros, 0);

    const fs::path listas = pasta / "Listas.lst";
    SalvaLista(dados.Listas, listas);
    ListasReferencia lidas;
    // A fatal check leaves only this function, which must return void for that; the test that
    // called it goes on.
    ASSERT_EQ(CarregaListas(lidas, listas, interacao), SituacaoListas::Carregadas);
    EXPECT_EQ(teste::Entradas(lidas.ListaMarcas), teste::Entradas(dados.Listas.ListaMarcas));

    const fs::path vld =
        GravaArquivoImportacao({dados.Registros, dados.Listas, dados.NomeArquivoGerado}, pasta);
    EXPECT_EQ(vld, pasta / "TORVANEXA_15_03_2008.vld");
    const fs::path extraidos = pasta / CaminhoDoTexto("Extraídos"_cp);
    // Nothing above creates `extraidos`, so the extraction has to make the folder itself before it
    // puts the six members there.
    EXPECT_EQ(ExtraiArquivoImportacao(vld, extraidos).size(), 6u);
    EXPECT_EQ(LeArquivo(extraidos / "temp.3"), "TAURUS\r\nGLOCK\r\n");
}

TEST(Caminhos, AFolderWithAccentedNamesServesTheWholeWork) {
    PastaAcentuada usuario;
    TrabalhoCompletoEm(usuario.pasta);
}

TEST(Caminhos, AFolderNamedOutsideCp1252ServesTheWholeWork) {
    // Windows user folders may hold any Unicode letter; the files in them still open.
    PastaTemporaria raiz;
    // The name is a UTF-8 literal because CaminhoDoTexto takes cp1252 text, which has no code for
    // "Ł" or for the Greek letters.
    TrabalhoCompletoEm(raiz.Caminho() / fs::path(u8"Łódź Ωμέγα"));
}

TEST(Caminhos, FailuresNameAnAccentedFileInCp1252) {
    PastaAcentuada usuario;
    const fs::path faltando = usuario.pasta / CaminhoDoTexto("Relação.csv"_cp);
    try {
        Arquivo::Abre(faltando, Arquivo::Modo::LeituraCompartilhada);
        FAIL() << "no failure raised";
    } catch (const Falha& falha) {
        // Only the end of the path is compared: the last folder, the separator, the file name and
        // the closing quote mark. What comes before depends on where the temporary folder was
        // made.
        const std::string esperado =
            std::string("Conceição & Ângela"_cp) + kSeparador + std::string("Relação.csv\""_cp);
        EXPECT_NE(falha.Texto().find(esperado), std::string::npos) << falha.Texto();
    }
}

TEST(Caminhos, TheArchivesRebuildFileGoesToATemporaryFolderWithAnyLetters) {
    PastaAcentuada usuario;
    const fs::path temporario = usuario.pasta / fs::path(u8"Temporário de Łukasz");
    fs::create_directory(temporario);
    // This has to be a named object: an unnamed one would end at the semicolon, before the archive
    // asks for the temporary folder.
    const teste::TemporarioDoSistema desvio(temporario);

    fs::path rebuild;
    TZLBArchive arquivo;
    arquivo.MakeTempFileName(rebuild);
    // `equivalent` asks the file system whether both are the same folder, so a different spelling
    // of the path does not matter.
    EXPECT_TRUE(fs::equivalent(rebuild.parent_path(), temporario)) << rebuild;
    // Removed here because the last check of the test wants the folder empty, and this file would
    // be counted there.
    fs::remove(rebuild);

    EscreveArquivo(usuario.pasta / "UF.txt", "SP\r\n");
    arquivo.CreateArchive(usuario.pasta / CaminhoDoTexto("Listas ç.lst"_cp));
    arquivo.AddFile(usuario.pasta / "UF.txt");
    EXPECT_EQ(arquivo.FileCount(), 1);
    // Adding a file has to leave no rebuild file behind in the temporary folder.
    EXPECT_TRUE(fs::is_empty(temporario));
}

TEST(Caminhos, TheProgramsFolderHoldsTheRunningProgram) {
#ifdef _WIN32
    const char* const programa = "test_caminhos.exe";
#else
    const char* const programa = "test_caminhos";
#endif
    EXPECT_TRUE(fs::is_regular_file(PastaDoPrograma() / programa)) << PastaDoPrograma();
}

TEST(Caminhos, DriveLettersAndBothSeparatorsNameTheSameFile) {
#ifndef _WIN32
    GTEST_SKIP() << "drive letters and \"\\\" separators are Windows path syntax";
#else
    PastaAcentuada usuario;
    const fs::path arquivo = fs::absolute(usuario.pasta / "UF.txt");
    EscreveArquivo(arquivo, "SP\r\n");
    const std::string texto = TextoDoCaminho(arquivo);
    ASSERT_TRUE(arquivo.has_root_name()) << texto;
    // The drive letter is at index 0 and its colon at index 1, as in "C:\".
    ASSERT_EQ(texto[1], ':');
    ASSERT_NE(texto.find('\\'), std::string::npos);

    // The same file written with "/" between the names, and in other letter case.
    std::string barras = texto;
    std::replace(barras.begin(), barras.end(), '\\', '/');
    const std::string maiusculas = EmMaiusculas(texto);
    for (const std::string& grafia : {texto, barras, maiusculas}) {
        SCOPED_TRACE(Cp1252ParaUtf8(grafia));
        const fs::path caminho = CaminhoDoTexto(grafia);
        // `value()` throws when the file is not found, so a spelling that does not lead to the
        // file ends the test here.
        ASSERT_EQ(LocalizaArquivo(caminho).value().caminho, caminho);
        EXPECT_EQ(TamanhoDoArquivo(caminho), 4);
        Arquivo aberto = Arquivo::Abre(caminho, Arquivo::Modo::LeituraCompartilhada);
        EXPECT_EQ(aberto.Tamanho(), 4);
    }

    // An archive keeps only the file's own name, without the drive and the folders.
    TZLBArchive pacote;
    pacote.CreateArchive(usuario.pasta / "pacote.lst");
    // The path goes in with its "/" separators, the form in which a search for "\" alone would
    // find no folder to cut off.
    pacote.AddFile(CaminhoDoTexto(barras));
    TArchiveEntry entrada;
    pacote.GetEntry(0, entrada);
    EXPECT_EQ(entrada.FilePath + entrada.FileName, "UF.txt");
#endif
}

}  // namespace
}  // namespace quenvara
