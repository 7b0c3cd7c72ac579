/*
 * Makes a record from one line in two steps that share `campos_`: Divide fills it, and Monta
 * builds and checks the record from it.
 */
#include "correction/MontagemLinha.h"

#include "validation/ContextoValidacao.h"

namespace quenvara {

MontagemLinha::MontagemLinha(const ListasReferencia& listas)
    : listas_(listas), divisor_(kLargurasLinha), montador_(listas, &semTabela_) {}

bool MontagemLinha::Divide(std::string_view linha) {
    divisor_.Inicia();
    divisor_.Alimenta(linha);
    divisor_.Termina();
    // On false `campos_` is not refilled, so Campo and Monta must wait for a Divide that succeeds.
    if (divisor_.QtdCampos() < kCamposLinha) return false;
    for (std::size_t k = 0; k < kCamposLinha; ++k)
        campos_.campo[k] = divisor_.Campo(k);
    campos_.temApostrofo = divisor_.TemApostrofo();
    return true;
}

const VistasRegistro& MontagemLinha::Monta(std::int64_t numero, TabelaErros& erros) {
    ContextoValidacao contexto{listas_, erros};
    montador_.Monta(contexto, campos_, numero);
    return montador_.Celulas();
}

}  // namespace quenvara
