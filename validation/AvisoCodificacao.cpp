/*
 * Builds the notice from an opening naming the encoding and an ending chosen by the replacement
 * count.
 */
#include "validation/AvisoCodificacao.h"

#include "base/Texto.h"

namespace quenvara {

std::string AvisoCodificacao(CodificacaoArquivo codificacao, std::int64_t substituidos) {
    std::string texto;
    // Returns before the count is looked at, so even a nonzero `substituidos` gives empty text
    // here.
    if (codificacao == CodificacaoArquivo::Windows1252) return texto;
    texto += "Arquivo lido como ";
    texto += NomeCodificacao(codificacao);
    if (substituidos == 0) {
        texto += ".";
    } else if (substituidos == 1) {
        texto += ": 1 caractere não reconhecido foi trocado por \"?\"."_cp;
    } else {
        // Plural wording: 3 gives ": 3 caracteres" and so on.
        texto += ": " + std::to_string(substituidos);
        texto += " caracteres não reconhecidos foram trocados por \"?\"."_cp;
    }
    return texto;
}

}  // namespace quenvara
