/*
 * Sets a label's format before its text, so that adjustSize measures the characters exactly as
 * shown.
 */
#include "desktop/Rotulos.h"

#include <QLabel>

#include "desktop/TextoQt.h"

namespace quenvara {

void DefineTexto(QLabel* rotulo, const QString& texto) {
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setText(texto);
    rotulo->adjustSize();
}

void DefineTextoCp(QLabel* rotulo, std::string_view texto) {
    DefineTexto(rotulo, QDeCp(texto));
}

}  // namespace quenvara
