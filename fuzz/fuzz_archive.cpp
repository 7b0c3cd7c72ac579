// Fuzz target: opening an archive and extracting every member, into memory and into a folder.
//
// Whatever the bytes, the component either opens the archive or fails with one of its fixed
// texts; every member then comes out or fails the same way, and nothing is ever written outside
// the destination folder. Mutations get the trailer's CRC-32 put right most of the time, so that
// the fuzzer reaches the registry and the members behind it.
#include <cstdint>
#include <string>

#include "ApoioFuzz.h"
#include "archive/ZLIBArchive.h"
#include "base/Falha.h"

namespace quenvara::fuzz {
namespace {

// Members looked at per input: enough for every path, few enough to stay fast.
constexpr int kMaxMembros = 32;

template <typename Acao>
void FalhaConhecidaOuNada(Acao acao, std::string_view onde) {
    try {
        acao();
    } catch (const Falha& falha) {
        if (!TextoDeFalhaConhecido(falha.Texto())) {
            Falhou(std::string(onde) + ": unexpected failure text: " + falha.Texto());
        }
    }
}

}  // namespace
}  // namespace quenvara::fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* dados, std::size_t tamanho,
                                               std::size_t maximo, unsigned int semente) {
    return quenvara::fuzz::MutaArquivo(dados, tamanho, maximo, semente);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace quenvara;
    using namespace quenvara::fuzz;
    namespace fs = std::filesystem;
    // The destination lies three folders deep, each holding only the next one: a member that
    // climbs out of it lands where it is seen.
    const fs::path& raiz = PastaPrivada();
    const fs::path arquivo = raiz / "arquivo.lst";
    const fs::path destino = raiz / "a" / "b" / "destino";
    Grava(arquivo, dados, tamanho);
    fs::create_directories(destino);
    const auto nadaFora = [&] {
        return Conteudo(raiz) == std::vector<std::string>{"a", "arquivo.lst"} &&
               Conteudo(raiz / "a") == std::vector<std::string>{"b"} &&
               Conteudo(raiz / "a" / "b") == std::vector<std::string>{"destino"};
    };

    TZLBArchive zip;
    try {
        Exige(zip.OpenArchive(arquivo), "OpenArchive returned false for a name");
    } catch (const Falha& falha) {
        Exige(TextoDeFalhaConhecido(falha.Texto()), "OpenArchive: " + falha.Texto());
        Exige(!zip.IsOpen(), "a failed open left the archive open");
        return 0;
    }

    const int membros = std::min(zip.FileCount(), kMaxMembros);
    for (int i = 0; i < membros; ++i) {
        TArchiveEntry entrada;
        zip.GetEntry(i, entrada);
        Exige(zip.IndexOf(entrada.FilePath + entrada.FileName) <= i, "a member's key is not found");

        // Into memory, with and without the CRC test: never more than the member's size.
        for (const bool crc : {false, true}) {
            zip.CheckCRC = crc;
            TArchiveMemoryStream memoria;
            FalhaConhecidaOuNada([&] { zip.ExtractToStream(i, memoria); }, "ExtractToStream");
            Exige(memoria.Size() <= std::max<std::int64_t>(entrada.FileSize, 0),
                  "more bytes than the member's size");
        }

        // Into the folder, with and without stored paths.
        zip.ExtractWithPath = (i % 2) == 1;
        FalhaConhecidaOuNada([&] { zip.ExtractFile(destino, entrada.FilePath + entrada.FileName); },
                             "ExtractFile");
        Exige(nadaFora(), "something was written outside the destination folder");
    }
    zip.CloseArchive();
    Esvazia(destino);
    return 0;
}
