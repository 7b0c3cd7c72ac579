// Placing the program's windows.
#pragma once

class QWidget;

namespace quenvara {

// Centres the window on the screen that holds it.
void CentralizaNaTela(QWidget* janela);

}  // namespace quenvara
