// The texts quenvara-cli shows of its commands, made from their declarations (cli/Comandos.h).
#pragma once

#include <string>
#include <string_view>

#include "cli/Comandos.h"

namespace quenvara::cli {

// Appends the usage of one form: "quenvara-cli", the command, the form's word, its positional
// arguments and its options (in brackets, those the form runs without), after `prefixo`. A line
// that would pass kLarguraUso columns goes on after `recuo` and under the first argument; the
// positional arguments and the first option always share the first line.
inline constexpr std::size_t kLarguraUso = 92;
void AcrescentaUso(std::string& texto, std::string_view prefixo, std::string_view recuo,
                   const Comando& comando, const FormaComando& forma);

// The help of a command (`quenvara-cli <comando> --help`): "Uso: " and the usage of each form,
// a blank line, the description, what is said of each option and each form, and the closing.
std::string AjudaComando(const Comando& comando);

}  // namespace quenvara::cli
