// What follows a change of the reference lists made from the details window: the lists saved,
// the details window closed, the file opened last loaded and validated again against the lists
// as they now stand, and the main window showing the new totals.
#pragma once

#include <string_view>

namespace quenvara {

class TForm1;
class TForm2;

// `mensagem` (cp1252) is told to the user once the lists are saved. A failure to save ends the
// sequence there (raised to the caller's error guard); the new entry stays in memory.
void RefazValidacao(TForm1& principal, TForm2& detalhes, std::string_view mensagem);

}  // namespace quenvara
