// Beside each faulty field of the details window, why it is faulty, in the words of the hint the
// pointer brings up over it ("Este campo não foi encontrado nas UF's do brasil."), or for a field
// without a hint (the CNPJ/CPF) in those of its error row. One label per row, to the right of
// the row's last control and before the row's suggestions; what does not fit ends in "…" and the
// label's own hint has it whole.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/Campos.h"

class QLabel;
class QWidget;

namespace quenvara {

// A hint's text on one line: its line breaks become spaces, and no two spaces follow each other.
std::string TextoMotivo(std::string_view dica);

// Places `rotulo`, whose whole text is its hint, at `x`,`y`, its text shortened with "…" to
// `largura`.
void ColocaEncurtado(QLabel* rotulo, int x, int y, int largura);

class MotivosDetalhe {
  public:
    // One hidden label per row in `grupo` (the window's group box), named "Motivo" and the row's
    // number ("Motivo16" for the state code).
    explicit MotivosDetalhe(QWidget* grupo);

    void Esconde();

    // The label of row `linha`, or nullptr outside the rows.
    QLabel* Rotulo(int linha) const {
        return linha >= 0 && linha < kColunasRegistro ? rotulos_[static_cast<std::size_t>(linha)]
                                                      : nullptr;
    }

    // Shows `motivo` (cp1252, one line) on row `linha`; the window places it, and may keep it
    // out of view where the row has no room for it. Its hint has it whole, and is empty for a
    // row without a reason.
    void Mostra(int linha, std::string_view motivo);

  private:
    std::array<QLabel*, kColunasRegistro> rotulos_{};
};

}  // namespace quenvara
