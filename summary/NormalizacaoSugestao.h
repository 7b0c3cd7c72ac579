// The form in which a faulty value and the list entries are compared for suggestions: trimmed,
// upper-cased as the checks do, and without accents, so that "Taurús " and "TAURUS" are the
// same text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quenvara {

// One cp1252 character upper-cased (MaiusculaCp1252) and without its accent: À to Å become A,
// Ç C, È to Ë E, Ì to Ï I, Ñ N, Ò to Ö and Ø O, Ù to Ü U, Ý and Ÿ Y, Š S, Ž Z; the small
// letters likewise. Every other character stays as upper-casing leaves it.
char NormalizaCaractere(char c);

// The text trimmed of the codes 0 to 32 at both ends, each character normalised.
std::string NormalizaParaSugestao(std::string_view texto);
// The same into `saida` (its old text replaced), which keeps its room from call to call.
void NormalizaParaSugestao(std::string_view texto, std::string& saida);

// How many edits a suggestion may be from a normalised value of `tamanho` characters: 1 for 1
// to 4 characters, 2 for longer ones; -1 for the empty value, which gets no suggestion.
int LimiteSugestao(std::size_t tamanho);

}  // namespace quenvara
