// The error rows as they are handed on to someone else: each row with its field and the value
// that failed, and a CSV file of them that a Brazilian spreadsheet opens as it is (Windows-1252,
// ";" between the columns, quotes where a value needs them, CR LF), with the columns
// Registro;Código;Erro;Campo;Valor.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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
    // The value that failed: the one the message quotes, or else the record's cell, when the
    // record table holds the record.
    std::string_view valor;
};

// Row `linha` (1 to E) of the error table.
LinhaRelatorio LinhaDoErro(const TabelaErros& erros, const TabelaRegistros& registros,
                           std::int64_t linha);

// Appends a CSV field: as it is, or between double quotes (inner ones doubled) when it holds a
// ";", a double quote, a line break, or a blank at an end that a spreadsheet would drop.
void AcrescentaCampoCsv(std::string& saida, std::string_view campo);

// The CSV's header line and the line of one error row, each with its CR LF.
void AcrescentaCabecalhoCsv(std::string& saida);
void AcrescentaLinhaCsv(std::string& saida, const LinhaRelatorio& linha);

// Writes the CSV of every error row into `destino`, which appears only when complete; a failure
// names `destino` and its reason.
void GravaCsvErros(const TabelaErros& erros, const TabelaRegistros& registros,
                   const std::filesystem::path& destino);

}  // namespace quenvara
