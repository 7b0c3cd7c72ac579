// The one owner of what the windows and the command-line program share for the whole run: the
// record table, the error table, the seven reference lists and the working state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/ListaTextos.h"
#include "app/TabelaErros.h"
#include "app/TabelaRegistros.h"

namespace quenvara {

struct DadosSistema {
    TabelaRegistros Registros;
    TabelaErros Erros;
    ListasReferencia Listas;

    // Whether a file has been loaded (set after "&Abrir" and after a revalidation).
    bool ArquivoAberto = false;
    // Records accepted by the last load; the record number of the record being checked.
    std::int64_t QtdRegistros = 0;
    // Error rows written by the last load.
    std::int64_t TotalErros = 0;
    // Size in bytes of the chosen file, taken before loading.
    std::int64_t TamanhoArquivo = 0;
    // Name of the import file, derived at the end of every load (cp1252).
    std::string NomeArquivoGerado;
    // Full name of the file opened last; the revalidation loads it again.
    std::filesystem::path NomeArquivo;

    // Empties both tables and sets the two counters to 0; everything else stays.
    void LimpaGrades();
};

}  // namespace quenvara
