// The colours of the windows, by their red, green and blue parts.
#pragma once

#include <QColor>

class QWidget;

namespace quenvara {

inline const QColor kCorMarinho(0, 0, 128);           // values
inline const QColor kCorVermelho(255, 0, 0);          // faulty fields
inline const QColor kCorVerde(0, 128, 0);             // a record without fault
inline const QColor kCorGrena(128, 0, 0);             // the small action buttons
inline const QColor kCorFundoFaltoso(200, 150, 150);  // background of a faulty record's cells
inline const QColor kCorCorrigido(0, 96, 192);        // the mark of a corrected value

// The colour of a label's or a button's text.
void DefineCorTexto(QWidget* controle, const QColor& cor);

// The colour of a label's or a button's text, as set.
QColor CorTexto(const QWidget* controle);

}  // namespace quenvara
