/*
 * Moves a window so that its middle meets that of the primary screen's available area.
 */
#include "desktop/Janelas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quenvara {

void CentralizaNaTela(QWidget* janela) {
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        janela->move(tela->availableGeometry().center() - janela->rect().center());
    }
}

}  // namespace quenvara
