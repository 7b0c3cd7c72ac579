// What the details window knows about the error codes: the field row each code paints, the
// hint shown when the pointer rests on that row, the codes a row's hint tests, and the hints of
// the small action buttons.
#pragma once

#include <span>
#include <string_view>

#include "app/Texto.h"

namespace quenvara {

// Rows of the details window: row r shows column r of the record.
inline constexpr int kLinhasDetalhe = 26;

struct CodigoDetalhe {
    int codigo = 0;
    int linha = 0;          // the row the code paints
    std::string_view dica;  // cp1252; empty for the codes without a hint
};

// The code's entry, or nullptr for a code the window ignores.
const CodigoDetalhe* BuscaCodigoDetalhe(int codigo);

// The codes a row's hint tests, in the order they are tested (a later one wins); empty for the
// rows without a hint.
std::span<const int> CodigosDaDica(int linha);

// Hints of the action buttons (cp1252).
inline constexpr std::string_view kDicaMarca = "Adicionar Marca \rAo Sistema.";
inline constexpr std::string_view kDicaEspecie = "Adicionar Espécie \rAo Sistema."_cp;
inline constexpr std::string_view kDicaModelo = "Adicionar Modelo \rAo Sistema.";
inline constexpr std::string_view kDicaCalibre = "Adicionar Calibre \rAo Sistema.";
inline constexpr std::string_view kDicaPais = "Relaciona o nome\rusado com o oficial.";

}  // namespace quenvara
