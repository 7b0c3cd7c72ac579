// quenvara-cli extrair: what an import file holds, as the outside system unpacks it.
#include <cstdio>

#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "export/GeracaoImportacao.h"

namespace quenvara::cli {

namespace {

constexpr std::string_view kAjuda =
    "Uso: quenvara-cli extrair <arquivo.vld> <pasta>\n"
    "\n"
    "Desembaralha um arquivo de importação e extrai na pasta cada arquivo que ele contém:\n"
    "o que o sistema de registro externo recebe. Cada arquivo é conferido pelo CRC que o\n"
    "arquivo de importação guarda; um arquivo danificado não é extraído.\n"
    "\n"
    "Código de saída: 0 tudo extraído, 2 quando não foi possível extrair (arquivo vazio,\n"
    "que não é um arquivo de importação, ou com um arquivo danificado, que é nomeado).\n";

int Extrair(const Argumentos& argumentos) {
    const LeituraOpcoes leitura = LeOpcoes(argumentos, {{}, {}, 2, kAjuda});
    if (!leitura.opcoes) return leitura.saida;
    const auto nomes = ExtraiArquivoImportacao(CaminhoArgumento(leitura.opcoes->posicionais[0]),
                                               CaminhoArgumento(leitura.opcoes->posicionais[1]));
    for (const std::string& nome : nomes)
        std::printf("%s\n", TextoTerminal(nome).c_str());
    return kSaidaSemErros;
}

}  // namespace

const Comando kComandoExtrair = {
    "extrair",
    "quenvara-cli extrair <arquivo.vld> <pasta>\n",
    kAjuda,
    Extrair,
};

}  // namespace quenvara::cli
