// The commands of quenvara-cli. Each takes its arguments (after the command's name) and returns
// the exit status: 0 done and nothing wrong, 1 done with errors in the records, 2 could not run.
#pragma once

#include <string>
#include <vector>

namespace quenvara::cli {

using Argumentos = std::vector<std::string>;

inline constexpr int kSaidaSemErros = 0;
inline constexpr int kSaidaComErros = 1;
inline constexpr int kSaidaFalha = 2;

int ComandoVerificar(const Argumentos& argumentos);
int ComandoGerar(const Argumentos& argumentos);
int ComandoExtrair(const Argumentos& argumentos);
int ComandoListas(const Argumentos& argumentos);

// Help texts (UTF-8).
extern const char* const kAjudaGeral;
extern const char* const kAjudaVerificar;
extern const char* const kAjudaGerar;
extern const char* const kAjudaExtrair;
extern const char* const kAjudaListas;

}  // namespace quenvara::cli
