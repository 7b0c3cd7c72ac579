// quenvara-cli verificar: loads and checks a record file and prints what the grids would show,
// or the errors grouped by code and value.
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "base/Campos.h"
#include "base/SistemaArquivos.h"
#include "cli/Comandos.h"
#include "cli/InteracaoTerminal.h"
#include "cli/LinhaComando.h"
#include "cli/Opcoes.h"
#include "cli/SaidaJson.h"
#include "cli/SaidaResumo.h"
#include "cli/SessaoCli.h"
#include "report/RelatorioErros.h"
#include "validation/AvisoCodificacao.h"

namespace quenvara::cli {

namespace {

constexpr Opcao kListas = {
    .nome = kOpcaoListas.nome,
    .argumento = kOpcaoListas.argumento,
    .ajuda = "listas de referência a usar (padrão: Listas.lst na pasta do programa)",
    .argumentoNaAjuda = "<arquivo>",
};
constexpr Opcao kJson = {
    .nome = "--json",
    .ajuda =
        "imprime registros e erros em um documento JSON (UTF-8); a chave\n"
        "\"resumo\" traz os erros agrupados por código e valor",
};
constexpr Opcao kResumo = {
    .nome = "--resumo",
    .ajuda =
        "imprime os erros agrupados por código e valor, com as sugestões\n"
        "das listas para os valores não encontrados, em vez de cada erro",
};
constexpr Opcao kParar = {
    .nome = "--parar",
    .ajuda =
        "interrompe a leitura na primeira linha com menos de 24 campos\n"
        "(sem esta opção, a linha é ignorada e a leitura continua)",
    .ordemNaAjuda = 1,
};
constexpr Opcao kRelatorio = {
    .nome = "--relatorio",
    .argumento = "<erros.csv>",
    .ajuda =
        "grava os erros em uma planilha CSV (Windows-1252, colunas separadas\n"
        "por \";\": Registro;Código;Erro;Campo;Valor); nunca sobre o próprio\n"
        "arquivo de vendas. Com \"-\", a planilha sai na saída padrão, no\n"
        "lugar do relatório em texto",
    .argumentoNaAjuda = "<arquivo.csv>",
};

constexpr std::array<std::string_view, 1> kPosicionais = {"<arquivo.csv>"};
constexpr std::array<Opcao, 5> kOpcoesVerificar = {kListas, kJson, kResumo, kParar, kRelatorio};

// The lines skipped for want of fields, as numbers a user can look up in the file: all of them
// when they are few, else how many and the first ones (the JSON document has them all).
std::string LinhasIgnoradas(std::span<const std::int64_t> linhas) {
    constexpr std::size_t kMostradas = 10;
    std::string texto = linhas.size() == 1 ? "Linha ignorada (menos de 24 campos): linha "
                                           : "Linhas ignoradas (menos de 24 campos): ";
    if (linhas.size() > kMostradas) {
        texto += std::to_string(linhas.size()) + " linhas; as primeiras são as linhas ";
        linhas = linhas.first(kMostradas);
    } else if (linhas.size() > 1) {
        texto += "linhas ";
    }
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i > 0) texto += i + 1 == linhas.size() ? " e " : ", ";
        texto += std::to_string(linhas[i]);
    }
    return texto;
}

void ImprimeTexto(const Sessao& sessao, bool resumo) {
    const ResultadoCarga& resultado = sessao.UltimaCarga();
    Saida saida(stdout);
    const TabelaErros& erros = sessao.Erros();
    std::string mensagem;
    if (resumo) {
        EscreveTabelaResumo(saida, *sessao.Resumo());
    } else {
        for (std::int64_t linha = 1; linha <= erros.QtdErros(); ++linha) {
            saida << "Registro " << erros.Registro(linha) << ": ";
            erros.Mensagem(linha, mensagem);
            AcrescentaTextoTerminal(saida.Buffer(), mensagem);
            saida << " (código " << static_cast<std::int64_t>(erros.Codigo(linha)) << ")\n";
            saida.Talvez();
        }
    }
    saida << "Registros: " << sessao.QtdRegistros() << "\n";
    saida << "Erros: " << sessao.TotalErros() << "\n";
    std::span<const std::int64_t> ignoradas = resultado.linhasCurtas;
    if (resultado.interrompido) ignoradas = ignoradas.first(ignoradas.size() - 1);
    if (!ignoradas.empty()) saida << LinhasIgnoradas(ignoradas) << "\n";
    for (const LinhaComDadosIgnorados& linha : resultado.linhasComDadosIgnorados) {
        AcrescentaTextoTerminal(saida.Buffer(), TextoDadosIgnorados(linha));
        saida << "\n";
        saida.Talvez();
    }
    if (resultado.interrompido) {
        saida << "Leitura interrompida na linha " << resultado.linhasCurtas.back() << "\n";
    }
    // A file without a record has no import file to name.
    if (sessao.QtdRegistros() == 0) {
        saida << "Nenhum registro: não há arquivo de importação a gerar.\n";
    } else {
        saida << "Arquivo de importação: " << TextoTerminal(sessao.NomeArquivoGerado()) << "\n";
    }
    const std::string aviso =
        AvisoCodificacao(resultado.codificacao, resultado.caracteresSubstituidos);
    if (!aviso.empty()) saida << TextoTerminal(aviso) << "\n";
    for (const CampoSubstituido& campo : resultado.camposSubstituidos) {
        saida << "Registro " << campo.registro << ", "
              << kCabecalhoRegistro[static_cast<std::size_t>(campo.coluna)] << ": ";
        AcrescentaTextoTerminal(saida.Buffer(), kTextoCaractereSubstituido);
        saida << "\n";
        saida.Talvez();
    }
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
    // A file without a record names no import file.
    if (sessao.QtdRegistros() == 0) {
        b.append("null");
    } else {
        AcrescentaTextoJson(b, sessao.NomeArquivoGerado());
    }
    b.append(",\n  \"linhas_ignoradas\": [");
    for (std::size_t i = 0; i < resultado.linhasCurtas.size(); ++i) {
        saida << (i ? ", " : "") << resultado.linhasCurtas[i];
        saida.Talvez();
    }
    b.append("],\n  \"leitura_interrompida\": ");
    b.append(resultado.interrompido ? "true" : "false");
    b.append(",\n  \"linhas_com_dados_ignorados\": [");
    for (std::size_t i = 0; i < resultado.linhasComDadosIgnorados.size(); ++i) {
        saida << (i ? ", " : "") << resultado.linhasComDadosIgnorados[i].linha;
        saida.Talvez();
    }
    b.append("]");
    // The fields holding a "?" that the reading wrote in place of a character
    // ("caracteres_substituidos" counts them all).
    b.append(",\n  \"campos_com_caracteres_substituidos\": [");
    for (std::size_t i = 0; i < resultado.camposSubstituidos.size(); ++i) {
        const CampoSubstituido& campo = resultado.camposSubstituidos[i];
        saida << (i ? ", " : "") << "{\"registro\": " << campo.registro << ", \"campo\": \""
              << kCabecalhoRegistro[static_cast<std::size_t>(campo.coluna)] << "\"}";
        saida.Talvez();
    }
    b.append("]");
    b.append(",\n  \"registros\": [");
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

    b.append(",\n  \"resumo\": ");
    EscreveResumoJson(saida, *sessao.Resumo());
    b.append("\n}\n");
}

// The CSV report on stdout, as bytes (Windows-1252, CR LF).
void ImprimeCsv(const Sessao& sessao) {
    DescarregaAvisos();
    SaidaBinaria(stdout);
    EscreveCsvErros(
        sessao.Erros(), sessao.Registros(),
        [](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); },
        sessao.UltimaCarga().Ignoradas());
    std::fflush(stdout);
}

int Verificar(const Opcoes& opcoes) {
    const std::filesystem::path arquivo = CaminhoArgumento(opcoes.posicionais[0]);
    const std::optional<std::string> relatorio = opcoes.Valor(kRelatorio);
    const bool relatorioNaSaida = relatorio == "-";
    if (relatorioNaSaida && (opcoes.Tem(kJson) || opcoes.Tem(kResumo))) {
        Aviso(
            "Erro: com --relatorio -, a planilha ocupa a saída padrão: não use --json nem "
            "--resumo junto.");
        return kSaidaFalha;
    }
    if (relatorio && !relatorioNaSaida) {
        // Said before the file is read: the report would take the record file's place, or
        // something there is no file to replace.
        const std::filesystem::path destino = CaminhoArgumento(*relatorio);
        ConfereDestinoRelatorio(destino, arquivo);
        DestinoDaGravacao(destino);
    }

    SessaoCli sessao(opcoes, opcoes.Tem(kParar));
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    // The text report and the CSV report show no record: the records are checked but not kept
    // (an error row keeps the value its check tested).
    OpcoesCarga carga;
    carga.guardaRegistros = opcoes.Tem(kJson);
    if (!sessao.AbreArquivo(arquivo, carga)) return kSaidaFalha;
    if (relatorioNaSaida) {
        ImprimeCsv(*sessao);
    } else {
        // The CSV file is written on a thread of its own while the report is printed: both only
        // read the tables (the summary the text may need is not the CSV's), and the disk takes
        // the file while the report is made.
        std::exception_ptr falhaCsv;
        std::thread csv;
        if (relatorio) {
            csv = std::thread([&] {
                try {
                    sessao->GravaRelatorioCsv(CaminhoArgumento(*relatorio));
                } catch (...) {
                    falhaCsv = std::current_exception();
                }
            });
        }
        try {
            DescarregaAvisos();
            if (opcoes.Tem(kJson)) {
                ImprimeJson(opcoes.posicionais[0], *sessao);
            } else {
                ImprimeTexto(*sessao, opcoes.Tem(kResumo));
            }
        } catch (...) {
            if (csv.joinable()) csv.join();
            throw;
        }
        if (csv.joinable()) csv.join();
        if (falhaCsv) std::rethrow_exception(falhaCsv);
    }
    // Lines left out, a reading stopped, data a record dropped, characters replaced, or no
    // record at all are no success either: the records checked are not the whole file.
    const ResultadoCarga& carregado = sessao->UltimaCarga();
    const bool incompleto = !carregado.linhasCurtas.empty() || carregado.interrompido ||
                            !carregado.linhasComDadosIgnorados.empty() ||
                            carregado.caracteresSubstituidos > 0 || sessao->QtdRegistros() == 0;
    return sessao->TotalErros() > 0 || incompleto ? kSaidaComErros : kSaidaSemErros;
}

constexpr std::array<FormaComando, 1> kFormas = {
    {{{}, kPosicionais, kOpcoesVerificar, {}, Verificar}}};

}  // namespace

constinit const Comando kComandoVerificar = {
    "verificar", kFormas, "Carrega e confere o arquivo como o botão \"Abrir\" do programa.\n",
    "Código de saída: 0 sem erros, 1 com erros nos registros, com linhas ignoradas (ou a\n"
    "leitura interrompida), com dados depois do 24º campo ou de um byte 0, com caracteres\n"
    "trocados por \"?\" ou sem nenhum registro, 2 quando não foi possível conferir.\n"};

}  // namespace quenvara::cli
