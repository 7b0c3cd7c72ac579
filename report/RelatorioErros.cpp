/*
 * Turns rows of the error table into report rows, and those into CSV text. EscreveCsvErros fills
 * one reused LinhaRelatorio per error row through LinhaDoErro, appends its line to a buffer, then
 * adds the lines about what the load skipped, ignored or replaced. The buffer goes to a callback
 * piece by piece, so the whole report never has to stand in memory; GravaCsvErros supplies the
 * callback that writes to a partial file. ConfereDestinoRelatorio is a separate check that
 * GravaCsvErros does not make itself, so it belongs before that call.
 */
#include "report/RelatorioErros.h"

#include "base/Arquivo.h"
#include "base/Campos.h"
#include "base/CodigosErro.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

namespace quenvara {

namespace fs = std::filesystem;

LinhaRelatorio LinhaDoErro(const TabelaErros& erros, const TabelaRegistros& registros,
                           std::int64_t linha) {
    LinhaRelatorio relatorio;
    LinhaDoErro(erros, registros, linha, relatorio);
    return relatorio;
}

// The field and the value are set as views, not copies, so the row is to be used while the tables
// it was filled from stand unchanged.
void LinhaDoErro(const TabelaErros& erros, const TabelaRegistros& registros, std::int64_t linha,
                 LinhaRelatorio& saida) {
    saida.registro = erros.Registro(linha);
    saida.codigo = erros.Codigo(linha);
    erros.Mensagem(linha, saida.mensagem);
    // Cleared first because the row is reused: an unknown code returns early below, and would
    // otherwise show the field and value of the row before it.
    saida.campo = {};
    saida.valor = {};
    const DefinicaoErro* definicao = DefinicaoDoErro(saida.codigo);
    if (definicao == nullptr) return;
    saida.campo = kCabecalhoRegistro[static_cast<std::size_t>(definicao->coluna)];
    // The order of the sources matters: a value the message quotes comes from the error row
    // itself, so message and column agree. Only then is the record table asked, and only for a
    // number from 1 to QtdRegistros.
    if (definicao->citaValor) {
        saida.valor = erros.Valor(linha);
    } else if (saida.registro >= 1 && saida.registro <= registros.QtdRegistros()) {
        saida.valor = registros.Celula(definicao->coluna, saida.registro);
    } else {
        // A load that kept no record (the command line's report): the cell as the check saw it.
        saida.valor = erros.ValorTestado(linha);
    }
}

namespace {

// The first characters with which a spreadsheet starts a formula.
bool IniciaFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Whether the field holds a character that only a quoted field may hold (one pass, no call
// per character: a report of a million rows has some fifty million of them).
bool PedeAspas(std::string_view campo) {
    for (const char c : campo) {
        if (c == ';' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

}  // namespace

void AcrescentaCampoCsv(std::string& saida, std::string_view campo) {
    const bool apostrofo = !campo.empty() && IniciaFormula(campo.front());
    // A leading blank needs quotes only when no apostrophe goes before it, since with one the
    // blank no longer stands at the field's end. A leading carriage return is quoted in either
    // case, through PedeAspas.
    const bool aspas = PedeAspas(campo) ||
                       (!campo.empty() && !apostrofo && EhBranco(campo.front())) ||
                       (!campo.empty() && EhBranco(campo.back()));
    if (!aspas) {
        if (apostrofo) saida.push_back('\'');
        saida.append(campo);
        return;
    }
    // The apostrophe goes inside the quotes, as part of the field: -5;a becomes "'-5;a", while -5
    // alone becomes '-5 without quotes.
    saida.push_back('"');
    if (apostrofo) saida.push_back('\'');
    for (const char c : campo) {
        // An inner quote is written twice, so a"b comes out as "a""b".
        if (c == '"') saida.push_back('"');
        saida.push_back(c);
    }
    saida.push_back('"');
}

void AcrescentaCabecalhoCsv(std::string& saida) {
    saida.append("Registro;Código;Erro;Campo;Valor\r\n"_cp);
}

void AcrescentaLinhaCsv(std::string& saida, const LinhaRelatorio& linha) {
    saida.append(std::to_string(linha.registro)).push_back(';');
    saida.append(std::to_string(linha.codigo)).push_back(';');
    AcrescentaCampoCsv(saida, linha.mensagem);
    saida.push_back(';');
    AcrescentaCampoCsv(saida, linha.campo);
    saida.push_back(';');
    AcrescentaCampoCsv(saida, linha.valor);
    saida.append("\r\n");
}

void AcrescentaLinhaSemCodigoCsv(std::string& saida, const LinhaRelatorio& linha) {
    // The second semicolon closes the empty Código, which keeps the line at five columns.
    saida.append(std::to_string(linha.registro)).append(";;");
    AcrescentaCampoCsv(saida, linha.mensagem);
    saida.push_back(';');
    AcrescentaCampoCsv(saida, linha.campo);
    saida.push_back(';');
    AcrescentaCampoCsv(saida, linha.valor);
    saida.append("\r\n");
}

void AcrescentaAvisoCsv(std::string& saida, std::string_view texto) {
    saida.append(";;");
    AcrescentaCampoCsv(saida, texto);
    // Two semicolons before the text and two after it put it third of five columns, under Erro.
    saida.append(";;\r\n");
}

void EscreveCsvErros(const TabelaErros& erros, const TabelaRegistros& registros,
                     const std::function<void(std::string_view)>& escreve,
                     const LinhasIgnoradas& ignoradas) {
    // The size is tested only after a whole line was appended, so a piece ends at a line's end and
    // may exceed 1 MiB by part of a line. The extra 4096 bytes reserved let a usual overshoot fit
    // without the buffer growing.
    constexpr std::size_t kBloco = std::size_t{1} << 20;
    std::string bloco;
    bloco.reserve(kBloco + 4096);
    const auto talvezEscreva = [&] {
        if (bloco.size() >= kBloco) {
            escreve(bloco);
            bloco.clear();
        }
    };
    AcrescentaCabecalhoCsv(bloco);
    LinhaRelatorio relatorio;
    for (std::int64_t linha = 1; linha <= erros.QtdErros(); ++linha) {
        LinhaDoErro(erros, registros, linha, relatorio);
        AcrescentaLinhaCsv(bloco, relatorio);
        talvezEscreva();
    }
    for (const std::int64_t linha : ignoradas.ignoradas) {
        AcrescentaAvisoCsv(bloco, TextoLinhaIgnorada(linha));
        talvezEscreva();
    }
    for (const LinhaComDadosIgnorados& linha : ignoradas.comDadosIgnorados) {
        AcrescentaAvisoCsv(bloco, TextoDadosIgnorados(linha));
        talvezEscreva();
    }
    // Each field holding a replaced character, as an error row without a code: the record, the
    // field and the value it holds.
    LinhaRelatorio substituido;
    substituido.mensagem = kTextoCaractereSubstituido;
    for (const CampoSubstituido& campo : ignoradas.camposSubstituidos) {
        substituido.registro = campo.registro;
        substituido.campo = kCabecalhoRegistro[static_cast<std::size_t>(campo.coluna)];
        // A record past those the table holds leaves the value empty; the line still names the
        // record and the field.
        substituido.valor = campo.registro <= registros.QtdRegistros()
                                ? registros.Celula(campo.coluna, campo.registro)
                                : std::string_view();
        AcrescentaLinhaSemCodigoCsv(bloco, substituido);
        talvezEscreva();
    }
    // The bare count is given only when no single field is known; otherwise the lines above have
    // already told of the replacements.
    if (ignoradas.substituidos > 0 && ignoradas.camposSubstituidos.empty()) {
        AcrescentaAvisoCsv(bloco, TextoCaracteresSubstituidos(ignoradas.substituidos, {}));
    }
    if (ignoradas.interrupcao > 0)
        AcrescentaAvisoCsv(bloco, TextoLeituraInterrompida(ignoradas.interrupcao));
    // Hands over what is left. Right after a full piece this may be empty, so the callback has to
    // accept an empty view.
    escreve(bloco);
}

void GravaCsvErros(const TabelaErros& erros, const TabelaRegistros& registros,
                   const fs::path& destino, const LinhasIgnoradas& ignoradas) {
    // The writing goes to a partial file under another name; this wrapper makes a failure speak of
    // the target the user chose.
    FalhasEmNomeDe(destino, [&] {
        GravaSubstituindo(destino, ".quenvara-csv-", [&](const fs::path& parcial) {
            Arquivo saida = Arquivo::Abre(parcial, Arquivo::Modo::Escrita);
            std::size_t desdeDescarga = 0;
            const auto escreve = [&](std::string_view bytes) {
                saida.Escreve(bytes);
                // The disk writes a large report while the rest of it is made.
                desdeDescarga += bytes.size();
                // Pieces come at about 1 MiB, so a flush starts at about every eighth one.
                if (desdeDescarga >= (std::size_t{8} << 20)) {
                    saida.IniciaDescarga();
                    desdeDescarga = 0;
                }
            };
            EscreveCsvErros(erros, registros, escreve, ignoradas);
            // Closed inside the callback, so that a failure to close is raised before
            // GravaSubstituindo goes on with the partial file.
            saida.Fecha();
        });
    });
}

void ConfereDestinoRelatorio(const fs::path& destino, const fs::path& arquivoVendas) {
    if (!MesmoArquivo(destino, arquivoVendas)) return;
    std::string texto;
    texto.append("O relatório não pode ser gravado sobre o arquivo de vendas \""_cp);
    texto.append(TextoDoCaminho(arquivoVendas));
    texto.append("\": escolha outro nome.");
    throw Falha(std::move(texto));
}

}  // namespace quenvara
