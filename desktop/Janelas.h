// Placing the program's windows, and setting up its dialogs from their forms.
#pragma once

#include <QDialog>

#include "desktop/Fontes.h"

class QWidget;

namespace quenvara {

// Centres the window on the screen that holds it.
void CentralizaNaTela(QWidget* janela);

// Sets up a dialog of fixed size from its form (a Ui:: class): the windows' 8-point font, the
// form's layout, the labels fitted to their texts, the form's size kept, centred on the screen.
template <class Formulario>
void MontaDialogoFixo(QDialog* dialogo, Formulario& formulario) {
    dialogo->setFont(FonteJanelaPontos(8));
    formulario.setupUi(dialogo);
    AjustaRotulos(dialogo);
    dialogo->setFixedSize(dialogo->size());
    CentralizaNaTela(dialogo);
}

}  // namespace quenvara
