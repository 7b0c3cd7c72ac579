/*
 * Judges a new field value before it goes into a CSV line and words the answer for the user.
 * RecusaValorCorrigido gives the reason that bars a value, while AvisoLarguraCorrigido only warns
 * of one the record will cut; from both, an empty string means there is nothing to say. Both look
 * at the value as ValorParaGravar trims it, so blanks around it neither bar it nor count towards
 * its width.
 */
#include "correction/ValorCorrigido.h"

#include <algorithm>

#include "base/Campos.h"
#include "base/Texto.h"

namespace quenvara {

namespace {

std::string_view NomeDoCampo(int coluna) {
    return kCabecalhoRegistro[static_cast<std::size_t>(coluna)];
}

}  // namespace

std::string_view ValorParaGravar(std::string_view texto) {
    return Apara(texto);
}

std::string RecusaValorCorrigido(int coluna, std::string_view texto) {
    std::string motivo;
    // Comes first because NomeDoCampo indexes the header table without checking the column.
    if (coluna < kPrimeiroCampo || coluna > kUltimoCampo) {
        motivo.append("Só os campos de ");
        motivo.append(NomeDoCampo(kPrimeiroCampo));
        motivo.append(" a ");
        motivo.append(NomeDoCampo(kUltimoCampo));
        motivo.append(" podem ser corrigidos.");
        return motivo;
    }
    // The reason is written only for a value refused (a group corrects many records at once).
    const std::string_view valor = ValorParaGravar(texto);
    const bool controle = std::any_of(valor.begin(), valor.end(), EhControle);
    const bool pontoEVirgula = valor.find(';') != std::string_view::npos;
    const bool aspas = valor.find_first_of("'\"") != std::string_view::npos;
    if (!valor.empty() && !controle && !pontoEVirgula && !aspas) return motivo;
    motivo.append("O campo ");
    motivo.append(NomeDoCampo(coluna));
    // Only the first reason that applies is told: a value with both a tab inside and a ";" is
    // refused for the control character.
    if (valor.empty()) {
        return motivo.append(
            " não pode ficar em branco: o arquivo CSV não tem como guardar um campo vazio (os "
            "campos seguintes passariam uma posição para trás)."_cp);
    }
    if (controle) {
        return motivo.append(
            " não pode ter um caractere de controle (uma tabulação, uma quebra de linha ou outro "
            "invisível)."_cp);
    }
    if (pontoEVirgula) {
        return motivo.append(" não pode ter \";\", que separa os campos do arquivo CSV."_cp);
    }
    return motivo.append(
        " não pode ter apóstrofo (') nem aspas (\"), que mudam a divisão da linha do arquivo CSV "
        "em campos."_cp);
}

std::string AvisoLarguraCorrigido(int coluna, std::string_view texto) {
    if (coluna < kPrimeiroCampo || coluna > kUltimoCampo) return {};
    const std::string_view valor = ValorParaGravar(texto);
    const auto largura = static_cast<std::size_t>(kLarguraCampo[coluna]);
    // One cp1252 byte is one character, so the size compares directly with the width: at width 5,
    // "ABCDE" passes and "ABCDEFG" warns, showing "ABCDE" as what is kept.
    if (valor.size() <= largura) return {};
    std::string aviso("O campo ");
    aviso.append(NomeDoCampo(coluna));
    aviso.append(" guarda só "_cp);
    aviso.append(std::to_string(largura));
    aviso.append(
        " caracteres: o arquivo CSV recebe o valor inteiro, mas o registro e o arquivo de "
        "importação ficam só com \""_cp);
    aviso.append(valor.substr(0, largura));
    aviso.append("\".");
    return aviso;
}

}  // namespace quenvara
