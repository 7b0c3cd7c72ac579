// Which list lives under which name in "Listas.lst", and in which order the lists are read
// and written.
#pragma once

#include <array>
#include <string_view>

#include "base/ListaTextos.h"

namespace quenvara {

struct ListaArquivada {
    ListaTextos ListasReferencia::*membro;
    std::string_view nomeCarga;  // the member asked for at loading (letter case of A-Z ignored)
    std::string_view nomeSalvo;  // the file and member name written at saving
    bool aparaEntradas;          // country names are trimmed at loading
};

// In the order of loading.
inline constexpr std::array<ListaArquivada, 7> kListasArquivadas = {{
    {&ListasReferencia::ListaPaises, "Paises.TXT", "Paises.TXT", true},
    {&ListasReferencia::ListaPRelacionados, "PRelacionados.TXT", "PRelacionados.txt", false},
    {&ListasReferencia::ListaUf, "Uf.TXT", "UF.txt", false},
    {&ListasReferencia::ListaMarcas, "Marcas.TXT", "Marcas.txt", false},
    {&ListasReferencia::ListaEspecies, "Especies.TXT", "Especies.txt", false},
    {&ListasReferencia::ListaModelos, "Modelos.TXT", "Modelos.txt", false},
    {&ListasReferencia::ListaCalibres, "Calibres.TXT", "Calibres.txt", false},
}};

// In the order of saving: the members of a saved archive stand in this order.
inline constexpr std::array<ListaArquivada, 7> kListasSalvas = {{
    kListasArquivadas[3],
    kListasArquivadas[1],
    kListasArquivadas[6],
    kListasArquivadas[5],
    kListasArquivadas[4],
    kListasArquivadas[0],
    kListasArquivadas[2],
}};

}  // namespace quenvara
