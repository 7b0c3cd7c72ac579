// quenvara-cli extrair: what an import file holds, as the outside system unpacks it.
#include <array>
#include <cstdio>

#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "export/GeracaoImportacao.h"

namespace quenvara::cli {

namespace {

constexpr std::array<std::string_view, 2> kPosicionais = {"<arquivo.vld>", "<pasta>"};

int Extrair(const Opcoes& opcoes) {
    const auto nomes = ExtraiArquivoImportacao(CaminhoArgumento(opcoes.posicionais[0]),
                                               CaminhoArgumento(opcoes.posicionais[1]));
    for (const std::string& nome : nomes)
        std::printf("%s\n", TextoTerminal(nome).c_str());
    return kSaidaSemErros;
}

constexpr std::array<FormaComando, 1> kFormas = {{{{}, kPosicionais, {}, {}, Extrair}}};

}  // namespace

constinit const Comando kComandoExtrair = {
    "extrair", kFormas,
    "Desembaralha um arquivo de importação e extrai na pasta cada arquivo que ele contém:\n"
    "o que o sistema de registro externo recebe.\n"};

}  // namespace quenvara::cli
