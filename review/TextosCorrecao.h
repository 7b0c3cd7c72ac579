// What the review windows say of the error codes and of their fixes: the details window's hover
// hints for the faulty fields, and for each fix the question asked before it, the message once
// the lists are saved and the hint of the button that makes it. The texts are cp1252, "\r" a
// line break.
#pragma once

#include <span>
#include <string_view>

#include "base/CodigosErro.h"

namespace quenvara {

// The hover hint of a code; empty for the codes without one (the CNPJ/CPF codes, and the codes
// no check has).
std::string_view DicaDoErro(int codigo);

// The codes whose hint the details window's row `linha` shows, in the order they are tested:
// the required-field code first, so that the other code's hint wins when the record has both.
// Empty for the rows without a hint.
std::span<const int> CodigosDaDica(int linha);

// What is said around a fix.
struct TextosCorrecao {
    // The question asked first, before the value ("'?" follows it), and its caption; empty
    // for a fix that asks nothing.
    std::string_view pergunta;
    std::string_view legenda;
    // The message once the lists are saved.
    std::string_view sucesso;
    // The hint of the button that makes the fix.
    std::string_view dicaBotao;
};

// The texts of a fix; all empty for CorrecaoErro::Nenhuma.
const TextosCorrecao& TextosDaCorrecao(CorrecaoErro correcao);

}  // namespace quenvara
