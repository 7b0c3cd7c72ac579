// Beside each faulty list field of the details window, the list's entries nearest to the value:
// "Você quis dizer: TAURUS?"; or, when the list has the value but for letter case or accents,
// that it has it already, so that the record file is what gets fixed, not the list given a
// near-copy. One label per row of a list field, to the right of the row's last control; the
// window's own labels, colours, hints and buttons stay as they are.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Campos.h"
#include "session/Sessao.h"

class QLabel;
class QWidget;

namespace quenvara {

// The text of the suggestions (cp1252), empty when there are none.
std::string TextoSugestoesDetalhe(const std::vector<Sugestao>& sugestoes);

class SugestoesDetalhe {
  public:
    // One hidden label per row of a list field, in `grupo` (the window's group box), named
    // "Sugestao" and the row's number ("Sugestao3" for the brand).
    explicit SugestoesDetalhe(QWidget* grupo);

    void Esconde();

    // The label of row `linha`, or nullptr for a row that is no list field.
    QLabel* Rotulo(int linha) const {
        return linha >= 0 && linha < kColunasRegistro ? rotulos_[static_cast<std::size_t>(linha)]
                                                      : nullptr;
    }

    // The suggestions for `valor`, the value of an error row of code `codigo`, from the lists
    // as they now stand, shown on the row of the code's field to the right of `depoisDe`.
    // Nothing for a code that searches no list, or when no entry is near.
    void Mostra(const Sessao& sessao, int codigo, std::string_view valor, const QWidget* depoisDe);

  private:
    QWidget* grupo_;
    std::array<QLabel*, kColunasRegistro> rotulos_{};
};

}  // namespace quenvara
