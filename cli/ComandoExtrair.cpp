// quenvara-cli extrair: what an import file holds, as the outside system unpacks it.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "export/GeracaoImportacao.h"

namespace quenvara::cli {

namespace {

// Extrair reads these by position: 0 is the import file, 1 the folder.
constexpr std::array<std::string_view, 2> kPosicionais = {"<arquivo.vld>", "<pasta>"};

// Names are printed only after the whole extraction has returned, so one that throws leaves stdout
// empty and reaches the caller as Falha.
int Extrair(const Opcoes& opcoes) {
    const std::filesystem::path arquivo = CaminhoArgumento(opcoes.posicionais[0]);
    const std::filesystem::path pasta = CaminhoArgumento(opcoes.posicionais[1]);
    std::vector<std::string> nomes;
    try {
        nomes = ExtraiArquivoImportacao(arquivo, pasta);
    } catch (const ArchiveFailure& falha) {
        // Named by the file it concerns: the folder it could not make, else the import file.
        const bool daPasta = falha.Texto() == "Unable to create destination path";
        // The folder is chosen only on an exact match of the message, so rewording it where it is
        // thrown would put the import file's path in front instead.
        throw Falha(TextoDoCaminho(daPasta ? pasta : arquivo) + ": " + falha.Texto());
    }
    for (const std::string& nome : nomes)
        std::printf("%s\n", TextoTerminal(nome).c_str());
    return kSaidaSemErros;
}

constexpr std::array<FormaComando, 1> kFormas = {{{{}, kPosicionais, {}, {}, Extrair}}};

}  // namespace

// constinit makes the compiler refuse an initializer that needs run-time code, so the declaration
// is ready before any dynamic initialization.
constinit const Comando kComandoExtrair = {
    "extrair", kFormas,
    "Desembaralha um arquivo de importação e extrai na pasta cada arquivo que ele contém:\n"
    "o que o sistema de registro externo recebe. Cada arquivo é conferido pelo CRC que o\n"
    "arquivo de importação guarda; um arquivo danificado não é extraído.\n",
    "Código de saída: 0 tudo extraído, 2 quando não foi possível extrair (arquivo vazio,\n"
    "que não é um arquivo de importação, ou com um arquivo danificado, que é nomeado).\n"};

}  // namespace quenvara::cli
