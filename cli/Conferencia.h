// What verificar and gerar share: reading the lists and loading a record file as the desktop
// program's "Abrir" does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/DadosSistema.h"
#include "app/Falha.h"
#include "cli/InteracaoTerminal.h"
#include "validation/CarregarArquivo.h"

namespace quenvara::cli {

// Path given on the command line (UTF-8, as ArgumentosUtf8 gives it).
std::filesystem::path CaminhoArgumento(const std::string& argumento);

// Says a failure on stderr.
void ReportaFalha(const Falha& falha);

// Fills the lists from `arquivoListas` (or the program's own "Listas.lst"); false when they
// could not be read (the reason is on stderr).
bool CarregaListasCli(ListasReferencia& listas, const std::optional<std::string>& arquivoListas,
                      Interacao& interacao);

// Loads and checks `arquivo` as "&Abrir" does; false when it could not be loaded (the reason
// is on stderr). `opcoes` may leave the record table empty where it is not needed.
bool ConfereArquivo(DadosSistema& dados, const std::filesystem::path& arquivo, Interacao& interacao,
                    ResultadoCarga& resultado, const OpcoesCarga& opcoes = {});

}  // namespace quenvara::cli
