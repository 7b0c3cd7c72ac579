// The windows' font: "Microsoft Sans Serif" (the TrueType "MS Sans Serif") where the system has
// it, otherwise the nearest one at hand (fonts of the same widths first, so that texts fit where
// the layouts place them).
#pragma once

#include <QFont>

class QWidget;

namespace quenvara {

// The windows' font at a size in pixels, or in points.
QFont FonteJanelaPixels(int pixels);
QFont FonteJanelaPontos(int pontos);

// Fits every label that no layout places to its text, as labels that size themselves do; a label
// that wraps its lines keeps its size.
void AjustaRotulos(QWidget* janela);

}  // namespace quenvara
