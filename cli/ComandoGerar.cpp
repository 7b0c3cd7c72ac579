// quenvara-cli gerar: checks a record file and writes its import file.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/LinhasIgnoradas.h"
#include "base/Texto.h"
#include "cli/Comandos.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "export/GeracaoImportacao.h"

namespace quenvara::cli {

namespace {

// Gerar reads these by position: 0 is the record file, 1 the destination folder.
constexpr std::array<std::string_view, 2> kPosicionais = {"<arquivo.csv>", "<pasta>"};
constexpr Opcao kIgnorarLinhasCurtas = {
    .nome = "--ignorar-linhas-curtas",
    .ajuda =
        "gera assim mesmo, sem as linhas com menos de 24 campos (como\n"
        "responder \"Sim\" à pergunta do programa de janelas)",
};
constexpr Opcao kIgnorarDadosPerdidos = {
    .nome = "--ignorar-dados-perdidos",
    .ajuda =
        "gera assim mesmo um arquivo com dados depois do 24º campo ou de um\n"
        "byte 0 (que ficam de fora) ou com caracteres trocados por \"?\" (que\n"
        "vão assim), como responder \"Sim\" à pergunta do programa de janelas",
};
constexpr std::array<Opcao, 3> kOpcoesGerar = {kOpcaoListas, kIgnorarLinhasCurtas,
                                               kIgnorarDadosPerdidos};

// What is said of the lines left out when nothing is generated for them.
std::string TextoLinhasCurtas(const std::vector<std::int64_t>& linhas) {
    std::string texto;
    if (linhas.size() == 1) {
        texto.append("A linha ").append(std::to_string(linhas.front()));
        texto.append(" do arquivo tem menos de 24 campos");
    } else {
        texto.append("O arquivo tem ").append(std::to_string(linhas.size()));
        texto.append(" linhas com menos de 24 campos (a primeira é a linha ");
        texto.append(std::to_string(linhas.front())).append(")");
    }
    texto.append(
        ": o arquivo de importação não foi gerado, para que nenhuma venda fique de fora. "
        "Corrija o arquivo, ou use --ignorar-linhas-curtas para gerá-lo sem essas linhas.");
    return texto;
}

// What is said of the data the records lost when nothing is generated for them: the lines with
// data after the 24th field or a code 0, the records holding a replaced character.
std::string TextoDadosPerdidos(const ResultadoCarga& carga) {
    // Only the texts made by the shared helpers go through TextoTerminal; the literals written
    // here are appended as they are.
    std::string texto = TextoTerminal(TextoLinhasComDadosIgnorados(carga.linhasComDadosIgnorados));
    const std::string substituidos =
        TextoCaracteresSubstituidos(carga.caracteresSubstituidos, carga.camposSubstituidos);
    // Either part may be empty, so the space is added only when both are there.
    if (!substituidos.empty())
        texto.append(texto.empty() ? "" : " ").append(TextoTerminal(substituidos));
    texto.append(
        " O arquivo de importação não foi gerado, para que nada do arquivo de vendas fique de "
        "fora ou mude sem aviso. Corrija o arquivo, ou use --ignorar-dados-perdidos para "
        "gerá-lo assim mesmo.");
    return texto;
}

// Each check ends the command with its own message, so a file with several problems reports only
// the first. Nothing is written to the folder until all of them have passed.
int Gerar(const Opcoes& opcoes) {
    SessaoCli sessao(opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    if (!sessao.AbreArquivo(CaminhoArgumento(opcoes.posicionais[0]))) return kSaidaFalha;
    if (sessao->TotalErros() > 0) {
        Aviso(TextoTerminal("O arquivo não poderá ser salvo enquanto existirem erros!"_cp));
        return kSaidaComErros;
    }
    const std::vector<std::int64_t>& curtas = sessao->UltimaCarga().linhasCurtas;
    // By now the file has been loaded: here the option only lifts the refusal.
    if (!curtas.empty() && !opcoes.Tem(kIgnorarLinhasCurtas)) {
        Aviso(TextoLinhasCurtas(curtas));
        return kSaidaComErros;
    }
    // Tested apart from the short lines, so a file with both problems needs both options.
    if (!sessao->UltimaCarga().Ignoradas().SemDadosPerdidos() &&
        !opcoes.Tem(kIgnorarDadosPerdidos)) {
        Aviso(TextoDadosPerdidos(sessao->UltimaCarga()));
        return kSaidaComErros;
    }
    // Reached even when both options are given, so they cannot lead to an import file without
    // records. This ends with kSaidaFalha, not kSaidaComErros as the refusals above do.
    if (sessao->QtdRegistros() == 0) {
        Aviso(TextoTerminal(kTextoSemRegistros));
        return kSaidaFalha;
    }
    const std::filesystem::path pasta = CaminhoArgumento(opcoes.posicionais[1]);
    // The path put together here is the one handed over for naming a failure; the path printed
    // below comes from the call's result.
    const auto gerado = NomeiaFalhaDoPacote(
        pasta / CaminhoDoTexto(NomeArquivoImportacao(sessao->NomeArquivoGerado())),
        [&] { return sessao->GravaArquivoImportacao(pasta); });
    // u8string gives UTF-8 whatever the system's own path encoding, and fwrite passes those bytes
    // on unchanged. On success the path and a line end are all that Gerar itself writes to stdout.
    const std::u8string caminho = gerado.u8string();
    std::fwrite(caminho.data(), 1, caminho.size(), stdout);
    std::fputc('\n', stdout);
    return kSaidaSemErros;
}

constexpr std::array<FormaComando, 1> kFormas = {{{{}, kPosicionais, kOpcoesGerar, {}, Gerar}}};

}  // namespace

constinit const Comando kComandoGerar = {
    "gerar", kFormas,
    "Confere o arquivo como \"verificar\" e, se não houver erros, grava o arquivo de\n"
    "importação na pasta indicada, como o botão \"Salvar\" do programa, e imprime seu caminho.\n"
    "Um arquivo com linhas de menos de 24 campos, com dados depois do 24º campo ou de um byte\n"
    "0, ou com caracteres trocados por \"?\" não é gerado, para que nada do arquivo de vendas\n"
    "fique de fora ou mude sem aviso.\n",
    "Código de saída: 0 arquivo gerado, 1 há erros nos registros, linhas com menos de 24\n"
    "campos, dados ignorados ou caracteres trocados, 2 não foi possível gerar.\n"};

}  // namespace quenvara::cli
