#include "desktop/Fontes.h"

#include <QLabel>
#include <QLayout>
#include <QStringList>

namespace quenvara {

namespace {

QFont FonteJanela() {
    QFont fonte;
    // Every Windows has "Microsoft Sans Serif", the TrueType twin of the bitmap "MS Sans
    // Serif" the windows were drawn with: the same letters and widths, but at any size (the
    // grid's 8 pixels, larger screens' scaling) and smoothed; the bitmap font only comes in a
    // few fixed sizes. Elsewhere, the nearest at hand.
    fonte.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Sans Serif"),
                       QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    fonte.setStyleHint(QFont::SansSerif);
    return fonte;
}

}  // namespace

QFont FonteJanelaPixels(int pixels) {
    QFont fonte = FonteJanela();
    fonte.setPixelSize(pixels);
    return fonte;
}

QFont FonteJanelaPontos(int pontos) {
    QFont fonte = FonteJanela();
    fonte.setPointSize(pontos);
    return fonte;
}

void AjustaRotulos(QWidget* janela) {
    for (QLabel* rotulo : janela->findChildren<QLabel*>()) {
        const QWidget* pai = rotulo->parentWidget();
        if (pai && pai->layout() && pai->layout()->indexOf(rotulo) >= 0) continue;
        // A label that wraps its lines keeps the room it was given.
        if (rotulo->wordWrap()) continue;
        rotulo->adjustSize();
    }
}

}  // namespace quenvara
