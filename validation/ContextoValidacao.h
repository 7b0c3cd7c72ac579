// What the checks of a record see and write: the lists they search, the error table they add
// their rows to, and the record being checked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ListaTextos.h"
#include "base/TabelaErros.h"

namespace quenvara {

struct ContextoValidacao {
    const ListasReferencia& listas;
    TabelaErros& erros;
    // The number of the record being checked: the "Registro" of its error rows.
    std::int64_t registro = 0;
    // Set by the first fault of the record: its status becomes "Não".
    bool faltoso = false;
    std::string rascunho{};  // reused for upper-casing, so a check allocates nothing

    // Starts the checks of record `numero`.
    void IniciaRegistro(std::int64_t numero) {
        registro = numero;
        faltoso = false;
    }
};

// Writes an error row for the record being checked and marks it faulty. `valor` is quoted by
// the messages that show the value.
inline void RegistraErro(ContextoValidacao& contexto, int codigo, std::string_view valor) {
    contexto.erros.Adiciona(contexto.registro, codigo, valor);
    contexto.faltoso = true;
}

}  // namespace quenvara
