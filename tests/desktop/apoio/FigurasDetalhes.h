// The details window's geometry as designed, in one table for every test that looks at it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

#include "base/CodigosErro.h"

namespace quenvara::teste {

// The details window's figures as designed.
struct FigurasDetalhes {
    QRect grupo;
    // The 26 rows: the header's label at xNome, the value's at xValor, the first row at topo,
    // each next one passo lower.
    int xNome, xValor, topo, passo;
    struct Botao {
        CorrecaoErro correcao;
        const char* nome;
        int topo;
        const char* texto;
    };
    std::vector<Botao> botoes;
    QSize botao;
    QSize painelDica;
    QPoint rotuloDica;
    QRect fechar;
};
inline const FigurasDetalhes kFigurasDetalhes = {
    QRect(16, 16, 593, 457),
    8,
    248,
    32,
    16,
    {{CorrecaoErro::IncluiMarca, "BT_Adiciona_Marca", 80, "+"},
     {CorrecaoErro::IncluiEspecie, "BT_Adiciona_Especie", 96, "+"},
     {CorrecaoErro::IncluiModelo, "BT_Adiciona_Modelo", 112, "+"},
     {CorrecaoErro::IncluiCalibre, "BT_Adiciona_Calibre", 128, "+"},
     {CorrecaoErro::RelacionaPais, "BT_Rel_Pais", 336, "<->"}},
    QSize(25, 13),
    QSize(145, 65),
    QPoint(8, 8),
    QRect(240, 480, 75, 25),
};

// The place of row `linha`'s value label.
inline QPoint LugarDoValor(int linha) {
    return QPoint(kFigurasDetalhes.xValor, kFigurasDetalhes.topo + kFigurasDetalhes.passo * linha);
}

}  // namespace quenvara::teste
