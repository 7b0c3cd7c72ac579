/*
 * Sets the colour in two palette roles, as labels draw with WindowText and buttons with
 * ButtonText; reading it back needs just one.
 */
#include "desktop/Cores.h"

#include <QPalette>
#include <QWidget>

namespace quenvara {

void DefineCorTexto(QWidget* controle, const QColor& cor) {
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::ButtonText, cor);
    controle->setPalette(paleta);
}

QColor CorTexto(const QWidget* controle) {
    return controle->palette().color(QPalette::WindowText);
}

}  // namespace quenvara
