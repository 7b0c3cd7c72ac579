// Fuzz target: an import file handed back for inspection, unscrambled and unpacked.
//
// The input is the scrambled file. Unpacking it either extracts its members into the chosen
// folder or fails with a text the user can be shown; nothing lands outside that folder and the
// private work folder is gone afterwards. Mutations are made on the unscrambled archive, whose
// trailer CRC-32 is put right most of the time, and scrambled again.
#include <cstdint>
#include <string>

#include "ApoioFuzz.h"
#include "base/Falha.h"
#include "export/Embaralhamento.h"
#include "export/GeracaoImportacao.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* dados, std::size_t tamanho,
                                               std::size_t maximo, unsigned int semente) {
    using namespace quenvara;
    EmbaralhaBytes(dados, tamanho, 0, ChaveEmbaralhamento);
    tamanho = fuzz::MutaArquivo(dados, tamanho, maximo, semente);
    EmbaralhaBytes(dados, tamanho, 0, ChaveEmbaralhamento);
    return tamanho;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace quenvara;
    using namespace quenvara::fuzz;
    namespace fs = std::filesystem;
    // The import file and the chosen folder sit in a folder of their own; the work folder the
    // unpacking makes goes to the system's temporary folder, which is watched as well.
    const fs::path& raiz = PastaPrivada();
    const fs::path temporaria = fs::temp_directory_path();
    const auto antes = Conteudo(temporaria);
    const fs::path arquivo = raiz / "a" / "TORVANEXA_01_01_2020.vld";
    const fs::path pasta = raiz / "a" / "escolhida";
    fs::create_directories(pasta);
    Grava(arquivo, dados, tamanho);

    try {
        ExtraiArquivoImportacao(arquivo, pasta);
    } catch (const Falha& falha) {
        Exige(TextoDeFalhaConhecido(falha.Texto()), "ExtraiArquivoImportacao: " + falha.Texto());
    }
    Exige(Conteudo(raiz) == std::vector<std::string>{"a"} &&
              Conteudo(raiz / "a") ==
                  std::vector<std::string>{"TORVANEXA_01_01_2020.vld", "escolhida"},
          "something was written outside the chosen folder");
    Exige(Conteudo(temporaria) == antes, "the work folder was left behind");
    Esvazia(pasta);
    return 0;
}
