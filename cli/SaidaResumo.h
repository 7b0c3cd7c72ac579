// The summary of the errors as quenvara-cli writes it: the value of the "resumo" key of the JSON
// document, and the table that `verificar --resumo` prints.
#pragma once

#include "cli/SaidaJson.h"
#include "summary/ResumoErros.h"

namespace quenvara::cli {

// The groups as a JSON array (UTF-8), one object a line:
//   {"codigo": 3, "mensagem": "...", "valor": "taurus", "quantidade": 2, "registros": [2, 15],
//    "sugestoes": ["TAURUS"]}
// "valor" is null for a code whose message quotes no value.
void EscreveResumoJson(Saida& saida, const ResumoErros& resumo);

// The groups as a table for the terminal (UTF-8): how many records, the code, the message, the
// suggestions and the first record numbers. Nothing when there is no group.
void EscreveTabelaResumo(Saida& saida, const ResumoErros& resumo);

}  // namespace quenvara::cli
