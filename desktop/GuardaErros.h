// The one place where an error that escapes an event handler ends up: it is shown in the error
// box and the program goes on. Every handler runs its work through ProtegeErros.
#pragma once

#include <string>
#include <string_view>
#include <utility>

class QWidget;

namespace quenvara {

// The error box's text: the error's text, followed by a full stop when the code of its last
// character is above 46 (the full stop's own code).
std::string TextoDoErro(std::string_view texto);

// Shows the error being handled (call only from inside a catch block).
void MostraErroCorrente(QWidget* pai) noexcept;

// Runs `acao`; an error that escapes it is shown in the error box, and the caller goes on.
template <typename Acao>
void ProtegeErros(QWidget* pai, Acao&& acao) noexcept {
    try {
        std::forward<Acao>(acao)();
    } catch (...) {
        MostraErroCorrente(pai);
    }
}

}  // namespace quenvara
