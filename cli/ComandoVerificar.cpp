// quenvara-cli verificar: loads and checks a record file and prints what the grids would show.
#include "base/Campos.h"
#include "cli/Comandos.h"
#include "cli/Opcoes.h"
#include "cli/SaidaJson.h"
#include "cli/SessaoCli.h"
#include "validation/AvisoCodificacao.h"

namespace quenvara::cli {

namespace {

constexpr std::string_view kAjuda =
    "Uso: quenvara-cli verificar <arquivo.csv> [--listas <Listas.lst>] [--json] [--parar]\n"
    "\n"
    "Carrega e confere o arquivo como o botão \"Abrir\" do programa.\n"
    "  --listas <arquivo>  listas de referência a usar (padrão: Listas.lst na pasta do programa)\n"
    "  --json              imprime registros e erros em um documento JSON (UTF-8)\n"
    "  --parar             interrompe a leitura na primeira linha com menos de 24 campos\n"
    "                      (sem esta opção, a linha é ignorada e a leitura continua)\n"
    "\n"
    "Código de saída: 0 sem erros, 1 com erros, 2 quando não foi possível conferir.\n";

void ImprimeTexto(const Sessao& sessao) {
    const ResultadoCarga& resultado = sessao.UltimaCarga();
    Saida saida(stdout);
    const TabelaErros& erros = sessao.Erros();
    std::string mensagem;
    for (std::int64_t linha = 1; linha <= erros.QtdErros(); ++linha) {
        saida << "Registro " << erros.Registro(linha) << ": ";
        erros.Mensagem(linha, mensagem);
        AcrescentaTextoTerminal(saida.Buffer(), mensagem);
        saida << " (código " << static_cast<std::int64_t>(erros.Codigo(linha)) << ")\n";
        saida.Talvez();
    }
    saida << "Registros: " << sessao.QtdRegistros() << "\n";
    saida << "Erros: " << sessao.TotalErros() << "\n";
    if (!resultado.linhasCurtas.empty()) {
        saida << (resultado.interrompido ? "Leitura interrompida na linha "
                                         : "Linhas ignoradas (menos de 24 campos): ");
        for (std::size_t i = 0; i < resultado.linhasCurtas.size(); ++i) {
            saida << (i ? ", " : "") << resultado.linhasCurtas[i];
            saida.Talvez();
        }
        saida << "\n";
    }
    saida << "Arquivo de importação: " << TextoTerminal(sessao.NomeArquivoGerado()) << "\n";
    const std::string aviso =
        AvisoCodificacao(resultado.codificacao, resultado.caracteresSubstituidos);
    if (!aviso.empty()) saida << TextoTerminal(aviso) << "\n";
}

void ImprimeJson(const std::string& arquivo, const Sessao& sessao) {
    const ResultadoCarga& resultado = sessao.UltimaCarga();
    Saida saida(stdout);
    std::string& b = saida.Buffer();
    b.append("{\n  \"arquivo\": ");
    AcrescentaUtf8Json(b, arquivo);
    saida << ",\n  \"qtd_registros\": " << sessao.QtdRegistros();
    saida << ",\n  \"total_erros\": " << sessao.TotalErros();
    b.append(",\n  \"nome_arquivo_gerado\": ");
    AcrescentaTextoJson(b, sessao.NomeArquivoGerado());
    b.append(",\n  \"linhas_ignoradas\": [");
    for (std::size_t i = 0; i < resultado.linhasCurtas.size(); ++i) {
        saida << (i ? ", " : "") << resultado.linhasCurtas[i];
        saida.Talvez();
    }
    b.append("],\n  \"registros\": [");
    const TabelaRegistros& registros = sessao.Registros();
    for (std::int64_t linha = 1; linha <= registros.QtdRegistros(); ++linha) {
        b.append(linha > 1 ? ",\n    [" : "\n    [");
        const VistasRegistro celulas = registros.Celulas(linha);
        for (int coluna = 0; coluna < kColunasRegistro; ++coluna) {
            if (coluna) b.append(", ");
            AcrescentaTextoJson(b, celulas[static_cast<std::size_t>(coluna)]);
        }
        b.push_back(']');
        saida.Talvez();
    }
    b.append(registros.QtdRegistros() ? "\n  ],\n  \"erros\": [" : "],\n  \"erros\": [");
    const TabelaErros& erros = sessao.Erros();
    for (std::int64_t linha = 1; linha <= erros.QtdErros(); ++linha) {
        b.append(linha > 1 ? ",\n    [" : "\n    [");
        for (int coluna = 0; coluna < kColunasErro; ++coluna) {
            if (coluna) b.append(", ");
            AcrescentaTextoJson(b, erros.Celula(coluna, linha));
        }
        b.push_back(']');
        saida.Talvez();
    }
    b.append(erros.QtdErros() ? "\n  ],\n  \"codificacao\": " : "],\n  \"codificacao\": ");
    AcrescentaUtf8Json(b, NomeCodificacao(resultado.codificacao));
    saida << ",\n  \"caracteres_substituidos\": " << resultado.caracteresSubstituidos;
    b.append("\n}\n");
}

int Verificar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura =
        LeOpcoes(argumentos, {{"--listas"}, {"--json", "--parar"}, 1, kAjuda});
    if (!leitura.opcoes) return leitura.saida;
    const Opcoes& opcoes = *leitura.opcoes;

    SessaoCli sessao(opcoes, opcoes.Tem("--parar"));
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    // The text report shows no record: the records are checked but not kept.
    OpcoesCarga carga;
    carga.guardaRegistros = opcoes.Tem("--json");
    if (!sessao.AbreArquivo(CaminhoArgumento(opcoes.posicionais[0]), carga)) return kSaidaFalha;
    if (opcoes.Tem("--json")) {
        ImprimeJson(opcoes.posicionais[0], *sessao);
    } else {
        ImprimeTexto(*sessao);
    }
    return sessao->TotalErros() > 0 ? kSaidaComErros : kSaidaSemErros;
}

}  // namespace

const Comando kComandoVerificar = {
    "verificar",
    "quenvara-cli verificar <arquivo.csv> [--listas <Listas.lst>] [--json] [--parar]\n",
    kAjuda,
    Verificar,
};

}  // namespace quenvara::cli
