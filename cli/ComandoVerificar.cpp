// quenvara-cli verificar: loads and checks a record file and prints what the grids would show.
#include "app/Campos.h"
#include "cli/Comandos.h"
#include "cli/Conferencia.h"
#include "cli/Opcoes.h"
#include "cli/SaidaJson.h"

namespace quenvara::cli {

namespace {

void ImprimeTexto(const DadosSistema& dados, const ResultadoCarga& resultado) {
    Saida saida(stdout);
    const TabelaErros& erros = dados.Erros;
    std::string mensagem;
    for (std::int64_t linha = 1; linha <= erros.QtdErros(); ++linha) {
        saida << "Registro " << erros.Registro(linha) << ": ";
        erros.Mensagem(linha, mensagem);
        AcrescentaTextoTerminal(saida.Buffer(), mensagem);
        saida << " (código " << static_cast<std::int64_t>(erros.Codigo(linha)) << ")\n";
        saida.Talvez();
    }
    saida << "Registros: " << dados.QtdRegistros << "\n";
    saida << "Erros: " << dados.TotalErros << "\n";
    if (!resultado.linhasCurtas.empty()) {
        saida << (resultado.interrompido ? "Leitura interrompida na linha "
                                         : "Linhas ignoradas (menos de 24 campos): ");
        for (std::size_t i = 0; i < resultado.linhasCurtas.size(); ++i) {
            saida << (i ? ", " : "") << resultado.linhasCurtas[i];
            saida.Talvez();
        }
        saida << "\n";
    }
    saida << "Arquivo de importação: " << TextoTerminal(dados.NomeArquivoGerado) << "\n";
}

void ImprimeJson(const std::string& arquivo, const DadosSistema& dados,
                 const ResultadoCarga& resultado) {
    Saida saida(stdout);
    std::string& b = saida.Buffer();
    b.append("{\n  \"arquivo\": ");
    AcrescentaUtf8Json(b, arquivo);
    saida << ",\n  \"qtd_registros\": " << dados.QtdRegistros;
    saida << ",\n  \"total_erros\": " << dados.TotalErros;
    b.append(",\n  \"nome_arquivo_gerado\": ");
    AcrescentaTextoJson(b, dados.NomeArquivoGerado);
    b.append(",\n  \"linhas_ignoradas\": [");
    for (std::size_t i = 0; i < resultado.linhasCurtas.size(); ++i) {
        saida << (i ? ", " : "") << resultado.linhasCurtas[i];
        saida.Talvez();
    }
    b.append("],\n  \"registros\": [");
    const TabelaRegistros& registros = dados.Registros;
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
    const TabelaErros& erros = dados.Erros;
    for (std::int64_t linha = 1; linha <= erros.QtdErros(); ++linha) {
        b.append(linha > 1 ? ",\n    [" : "\n    [");
        for (int coluna = 0; coluna < kColunasErro; ++coluna) {
            if (coluna) b.append(", ");
            AcrescentaTextoJson(b, erros.Celula(coluna, linha));
        }
        b.push_back(']');
        saida.Talvez();
    }
    b.append(erros.QtdErros() ? "\n  ]\n}\n" : "]\n}\n");
}

}  // namespace

int ComandoVerificar(const Argumentos& argumentos) {
    const LeituraOpcoes leitura =
        LeOpcoes(argumentos, {{"--listas"}, {"--json", "--parar"}, 1, kAjudaVerificar});
    if (!leitura.opcoes) return leitura.saida;
    const Opcoes& opcoes = *leitura.opcoes;

    InteracaoTerminal interacao(opcoes.Tem("--parar"));
    DadosSistema dados;
    if (!CarregaListasCli(dados.Listas, opcoes.Valor("--listas"), interacao)) return kSaidaFalha;
    ResultadoCarga resultado;
    // The text report shows no record: the records are checked but not kept.
    OpcoesCarga carga;
    carga.guardaRegistros = opcoes.Tem("--json");
    if (!ConfereArquivo(dados, CaminhoArgumento(opcoes.posicionais[0]), interacao, resultado,
                        carga)) {
        return kSaidaFalha;
    }
    if (opcoes.Tem("--json")) {
        ImprimeJson(opcoes.posicionais[0], dados, resultado);
    } else {
        ImprimeTexto(dados, resultado);
    }
    return dados.TotalErros > 0 ? kSaidaComErros : kSaidaSemErros;
}

}  // namespace quenvara::cli
