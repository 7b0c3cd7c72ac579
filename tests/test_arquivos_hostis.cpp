// Archives that are not what the program writes, as a "Listas.lst" or an import file handed back
// for inspection may be: a registry that inflates to gigabytes, members that share or overrun
// their data, names that climb out of the destination, counts and sizes far beyond the file;
// and the inputs the fuzzers found. Each gets one of the component's clear failures, memory
// stays in proportion to the file, and nothing is written outside the destination folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <zlib.h>

#include "apoio/ApoioTestes.h"
#include "apoio/ArchiveBuilder.h"
#include "apoio/MemoriaFilho.h"
#include "archive/ZLIBArchive.h"
#include "base/Falha.h"
#include "export/Embaralhamento.h"
#include "export/GeracaoImportacao.h"
#include "lists/ArquivoListas.h"
#include "lists/NomesListas.h"

namespace quenvara {
namespace {

namespace fs = std::filesystem;
using teste::ArchiveBuilder;
using teste::EscreveArquivo;
using teste::FailureText;
using teste::LeArquivo;
using teste::PastaTemporaria;
using Textos = std::vector<std::string>;

constexpr std::int32_t kMaxCount = 2147483647;

Textos Nomes(const fs::path& pasta) {
    Textos nomes;
    for (const fs::directory_entry& entrada : fs::directory_iterator(pasta))
        nomes.push_back(entrada.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// `megabytes` MiB of zero bytes as one zlib stream of a few bytes per kilobyte: the same
// fully flushed piece of deflate data over and over.
std::string ZerosComprimidos(std::size_t megabytes) {
    z_stream zlib{};
    deflateInit(&zlib, 9);
    std::string zeros(std::size_t{1} << 20, '\0');
    std::string saida(std::size_t{1} << 16, '\0');
    std::string pedacos[2];
    for (std::string& pedaco : pedacos) {
        zlib.next_in = reinterpret_cast<Bytef*>(zeros.data());
        zlib.avail_in = static_cast<uInt>(zeros.size());
        zlib.next_out = reinterpret_cast<Bytef*>(saida.data());
        zlib.avail_out = static_cast<uInt>(saida.size());
        deflate(&zlib, Z_FULL_FLUSH);
        pedaco.assign(saida.data(), saida.size() - zlib.avail_out);
    }
    deflateEnd(&zlib);
    std::string fluxo = pedacos[0];  // with the zlib header
    for (std::size_t i = 1; i < megabytes; ++i)
        fluxo += pedacos[1];
    return fluxo;
}

TEST(ArquivosHostis, ARegistryInflatingToGigabytesIsRefusedWithoutTakingTheMemory) {
    // About 2 MiB on disk; its registry stream really inflates to 2 GiB, and the trailer claims
    // just as many entries.
    ArchiveBuilder bomba;
    bomba.registryBytes = ZerosComprimidos(2048);
    bomba.claimedCount = static_cast<std::int32_t>((std::int64_t{1} << 31) / 532);
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "Listas.lst", bomba.Build());
    ASSERT_LT(fs::file_size(pasta / "Listas.lst"), 4u << 20);

    TZLBArchive zip;
    EXPECT_EQ(FailureText([&] { zip.OpenArchive(pasta / "Listas.lst"); }),
              "Unable to read archive file list");
    EXPECT_FALSE(zip.IsOpen());
#ifndef _WIN32
    // The same in a child process, whose peak memory is the opening's alone.
    const teste::MedidaFilho abertura = teste::MedeEmFilho([&] {
        TZLBArchive outro;
        return FailureText([&] { outro.OpenArchive(pasta / "Listas.lst"); });
    });
    ASSERT_TRUE(abertura.medida) << abertura.relato;
    EXPECT_EQ(abertura.relato, "Unable to read archive file list");
    EXPECT_LT(abertura.crescimento, std::int64_t{64} << 20);
#endif

    // A registry that inflates to no more than a real one could: read, entry by entry.
    ArchiveBuilder muitas;
    for (int i = 0; i < 3000; ++i)
        muitas.Add("m" + std::to_string(i), "");
    EscreveArquivo(pasta / "muitas.lst", muitas.Build());
    zip.OpenArchive(pasta / "muitas.lst");
    EXPECT_EQ(zip.FileCount(), 3000);
    EXPECT_EQ(zip.IndexOf("m2999"), 2999);
}

TEST(ArquivosHostis, MembersSharingOrOverrunningTheirDataGiveOnlyWhatIsThere) {
    const std::string texto = "SP\r\nRJ\r\nMG\r\n";
    ArchiveBuilder builder;
    teste::RawEntry primeiro = builder.Add("UF.txt", texto);
    // A second member on the same data, claiming other bytes; a third starting inside the
    // first and running into the registry and the trailer.
    teste::RawEntry mesmo = primeiro;
    mesmo.fileName = "Outro.txt";
    mesmo.fileCrc ^= 1;
    teste::RawEntry invasor = primeiro;
    invasor.fileName = "Invasor.txt";
    invasor.dataOffset = 3;
    invasor.fileSize = 600;
    invasor.storedRaw = 1;
    builder.entries.push_back(mesmo);
    builder.entries.push_back(invasor);
    PastaTemporaria pasta;
    EscreveArquivo(pasta / "a.lst", builder.Build());

    TZLBArchive zip;
    zip.OpenArchive(pasta / "a.lst");
    for (int i : {0, 1}) {
        TArchiveMemoryStream memoria;
        zip.ExtractToStream(i, memoria);
        EXPECT_EQ(memoria.Bytes(), texto) << i;
    }
    // What the file holds from the third member's offset on is less than it claims.
    TArchiveMemoryStream memoria;
    EXPECT_EQ(FailureText([&] { zip.ExtractToStream(2, memoria); }), "File (2) is corrupt");
    EXPECT_EQ(memoria.Size(), static_cast<std::int64_t>(fs::file_size(pasta / "a.lst")) - 3);

    // With the CRC test, the member whose bytes are not its own is caught.
    zip.CheckCRC = true;
    TArchiveMemoryStream conferida;
    EXPECT_EQ(FailureText([&] { zip.ExtractToStream(1, conferida); }), "File (1) failed CRC check");
}

// A "Listas.lst" beside a program, in every broken shape: the archive's failure text, every
// list empty, nothing extracted beside it.
TEST(ArquivosHostis, ABrokenListArchiveLeavesEveryListEmpty) {
    const auto listasCompletas = [] {
        ArchiveBuilder builder;
        for (const ListaArquivada& lista : kListasSalvas)
            builder.Add(lista.nomeSalvo, "ENTRADA\r\n");
        return builder;
    };
    struct Caso {
        const char* oQue;
        std::string bytes;
        std::string falha;
    };
    std::vector<Caso> casos;
    casos.push_back(
        {"1 to 35 bytes", std::string(35, 'L'), "The archive file appears to be corrupted"});
    casos.push_back({"a trailer claiming 2^31 - 1 entries",
                     teste::WithTrailerCrc(teste::TrailerBytes(0, kMaxCount, 0, 0, 1)),
                     "Unable to read archive file list"});
    {
        ArchiveBuilder b = listasCompletas();
        b.claimedCount = 8;
        casos.push_back(
            {"one entry more than the registry", b.Build(), "Unable to read archive file list"});
    }
    {
        ArchiveBuilder b = listasCompletas();
        b.registryBytes = ZerosComprimidos(8);
        b.claimedCount = (8 << 20) / 532;
        casos.push_back({"a registry of zeros far beyond the file", b.Build(),
                         "Unable to read archive file list"});
    }
    {
        ArchiveBuilder b = listasCompletas();
        b.entries[5].fileSize = kMaxCount;  // Paises.TXT, stored raw
        casos.push_back({"a member claiming 2 GiB", b.Build(), "File (5) is corrupt"});
    }
    {
        ArchiveBuilder b = listasCompletas();
        b.entries[6].dataOffset = 1 << 30;  // UF.txt
        casos.push_back({"a member beyond the end", b.Build(), "File (6) is corrupt"});
    }
    {
        ArchiveBuilder b = listasCompletas();
        b.entries[0].fileName = "..\\Marcas.txt";
        casos.push_back({"a member named with a folder", b.Build(), "File not found in archive"});
    }

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.oQue);
        PastaTemporaria pasta;
        EscreveArquivo(pasta / "Listas.lst", caso.bytes);
        ListasReferencia listas;
        listas.ListaMarcas.Define({"antes"});
        teste::InteracaoRoteirizada interacao;
        EXPECT_EQ(FailureText([&] { CarregaListas(listas, pasta / "Listas.lst", interacao); }),
                  caso.falha);
        for (const ListaArquivada& lista : kListasArquivadas)
            EXPECT_EQ((listas.*lista.membro).Tamanho(), 0u) << lista.nomeSalvo;
        EXPECT_EQ(pasta.Conteudo(), Textos{"Listas.lst"});
        EXPECT_TRUE(interacao.mensagens.empty());
    }
}

TEST(ArquivosHostis, AnImportFileWithClimbingNamesWritesNothingOutsideTheFolder) {
    struct Caso {
        std::string nome;
        std::string falha;
    };
    const std::vector<Caso> casos = {
        {"..\\fora.txt", "Unsafe file name in archive (..\\fora.txt)"},
        {"..", "Unsafe file name in archive (..)"},
        {"c:fora.txt", "Unsafe file name in archive (c:fora.txt)"},
        // Asked for by its stored name, whose "/" reads as "\\": not found, nothing written.
        {"../fora.txt", "File not found in archive"},
    };
    for (const auto& [nome, falha] : casos) {
        SCOPED_TRACE(nome);
        ArchiveBuilder builder;
        builder.Add("temp.1", "linha\r\n");
        builder.Add(nome, "conteudo");
        std::string bytes = builder.Build();
        EmbaralhaBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), 0,
                       ChaveEmbaralhamento);
        PastaTemporaria raiz;
        fs::create_directories(raiz / "a" / "escolhida");
        EscreveArquivo(raiz / "a" / "TORVANEXA_01_01_2020.vld", bytes);
        EXPECT_EQ(FailureText([&] {
                      ExtraiArquivoImportacao(raiz / "a" / "TORVANEXA_01_01_2020.vld",
                                              raiz / "a" / "escolhida");
                  }),
                  falha);
        EXPECT_EQ(raiz.Conteudo(), Textos{"a"});
        EXPECT_EQ(Nomes(raiz / "a"), (Textos{"TORVANEXA_01_01_2020.vld", "escolhida"}));
        // The member before it is out, in the chosen folder.
        EXPECT_EQ(Nomes(raiz / "a" / "escolhida"), Textos{"temp.1"});
    }
}

TEST(ArquivosHostis, AnImportFileWhoseMembersShareTheirDataUnpacksNothing) {
    // Two hundred members on the same 16 MiB of zeros: 3 GiB to write from a file of 30 KiB.
    const std::string zeros = ZerosComprimidos(16);
    ArchiveBuilder builder;
    builder.data = zeros;
    for (int i = 0; i < 200; ++i) {
        builder.entries.push_back({"temp." + std::to_string(i), "", 16 << 20,
                                   static_cast<std::int32_t>(zeros.size()), 0, 0, 0, 2});
    }
    std::string bytes = builder.Build();
    EmbaralhaBytes(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), 0,
                   ChaveEmbaralhamento);
    PastaTemporaria pasta;
    fs::create_directory(pasta / "escolhida");
    EscreveArquivo(pasta / "bomba.vld", bytes);
    EXPECT_EQ(
        FailureText([&] { ExtraiArquivoImportacao(pasta / "bomba.vld", pasta / "escolhida"); }),
        "O arquivo de importação está danificado: seus membros somam mais do que ele "
        "pode conter."_cp);
    EXPECT_TRUE(fs::is_empty(pasta / "escolhida"));
}

// Every input the fuzzers found a fault with, kept in tests/fixtures/fuzz/ and named after its
// target, goes the way its target went: opened, every member taken out into memory and into a
// folder two levels down, with and without stored paths. Nothing may land outside that folder,
// and every failure is one of the component's texts.
TEST(AchadosDoFuzzing, ArchivesStayInsideTheirFolder) {
    int arquivos = 0;
    for (const fs::directory_entry& achado : fs::directory_iterator(teste::Fixture("fuzz"))) {
        if (!achado.path().filename().string().starts_with("archive_")) continue;
        SCOPED_TRACE(achado.path().filename().string());
        ++arquivos;
        PastaTemporaria raiz;
        const fs::path destino = raiz / "a" / "destino";
        fs::create_directories(destino);
        TZLBArchive zip;
        const std::string abertura = FailureText([&] { zip.OpenArchive(achado.path()); });
        if (abertura != "(no failure)") continue;
        for (int i = 0; i < zip.FileCount(); ++i) {
            TArchiveEntry entrada;
            zip.GetEntry(i, entrada);
            TArchiveMemoryStream memoria;
            FailureText([&] { zip.ExtractToStream(i, memoria); });
            EXPECT_LE(memoria.Size(), std::max(0, entrada.FileSize));
            for (const bool comCaminho : {false, true}) {
                zip.ExtractWithPath = comCaminho;
                const std::string texto = FailureText(
                    [&] { zip.ExtractFile(destino, entrada.FilePath + entrada.FileName); });
                EXPECT_EQ(texto.find('%'), std::string::npos) << texto;
                EXPECT_EQ(raiz.Conteudo(), Textos{"a"});
                EXPECT_EQ(Nomes(raiz / "a"), Textos{"destino"});
            }
        }
    }
    EXPECT_GT(arquivos, 0);
}

}  // namespace
}  // namespace quenvara
