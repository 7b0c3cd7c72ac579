// Labels that size themselves to their text, as the windows' layouts expect.
#pragma once

#include <QString>
#include <string_view>

class QLabel;

namespace quenvara {

// Sets the text (plain, never read as markup) and fits the label's size to it.
void DefineTexto(QLabel* rotulo, const QString& texto);

// The same for a cp1252 text.
void DefineTextoCp(QLabel* rotulo, std::string_view texto);

}  // namespace quenvara
