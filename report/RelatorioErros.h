// The error rows as they are handed on to someone else: each row with its field and the value
// that failed, and a CSV file of them that a Brazilian spreadsheet opens as it is (Windows-1252,
// ";" between the columns, quotes where a value needs them, CR LF), with the columns
// Registro;Código;Erro;Campo;Valor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/LinhasIgnoradas.h"
#include "base/TabelaErros.h"
#include "base/TabelaRegistros.h"

namespace quenvara {

// One error row as the reports give it (cp1252).
struct LinhaRelatorio {
    std::int64_t registro = 0;
    int codigo = 0;
    std::string mensagem;
    // The header of the field the code concerns ("MARCA_ARMA"); empty for an unknown code.
    std::string_view campo;
    // The value that failed: the one the message quotes, or else the record's cell (from the
    // record table when it holds the record, else as the error row kept it).
    std::string_view valor;
};

// Row `linha` (1 to E) of the error table.
LinhaRelatorio LinhaDoErro(const TabelaErros& erros, const TabelaRegistros& registros,
                           std::int64_t linha);
// The same into `saida`, whose message keeps its room from call to call.
void LinhaDoErro(const TabelaErros& erros, const TabelaRegistros& registros, std::int64_t linha,
                 LinhaRelatorio& saida);

// Appends a CSV field: as it is, or between double quotes (inner ones doubled) when it holds a
// ";", a double quote, a line break, or a blank at an end that a spreadsheet would drop. A
// field that begins with "=", "+", "-", "@", a tab or a carriage return, which a spreadsheet
// would take for a formula (a value such as =HYPERLINK(...) from the record file), gets an
// apostrophe before it, so that it is shown as the text it is.
void AcrescentaCampoCsv(std::string& saida, std::string_view campo);

// The CSV's header line and the line of one error row, each with its CR LF.
void AcrescentaCabecalhoCsv(std::string& saida);
void AcrescentaLinhaCsv(std::string& saida, const LinhaRelatorio& linha);
// The line of a record's field that is no error row (a character replaced): Código empty.
void AcrescentaLinhaSemCodigoCsv(std::string& saida, const LinhaRelatorio& linha);
// The line of a text about the file rather than a record: Registro, Código, Campo and Valor
// empty, the text in Erro; with its CR LF.
void AcrescentaAvisoCsv(std::string& saida, std::string_view texto);

// The CSV of every error row, its header first, then a line for each line of the record file
// that the load left out or kept less of (`ignoradas`: each skipped line, TextoLinhaIgnorada;
// each line with data ignored, TextoDadosIgnorados; each field holding a replaced character,
// with its record, field and value; where the reading stopped, TextoLeituraInterrompida), handed
// to `escreve` in pieces of about a megabyte.
void EscreveCsvErros(const TabelaErros& erros, const TabelaRegistros& registros,
                     const std::function<void(std::string_view)>& escreve,
                     const LinhasIgnoradas& ignoradas = {});

// Writes that CSV into `destino`, which appears only when complete (see GravaSubstituindo: a
// target that is no plain file is refused, a link followed); a failure names `destino` and its
// reason.
void GravaCsvErros(const TabelaErros& erros, const TabelaRegistros& registros,
                   const std::filesystem::path& destino, const LinhasIgnoradas& ignoradas = {});

// Refuses, with a Falha that says why, a report to be written over the record file it reports
// on, `arquivoVendas`: the same file by any name (another spelling, a link, a hard link).
void ConfereDestinoRelatorio(const std::filesystem::path& destino,
                             const std::filesystem::path& arquivoVendas);

}  // namespace quenvara
