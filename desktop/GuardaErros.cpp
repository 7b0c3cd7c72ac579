/*
 * Turns the exception being handled into text, ends it with a full stop where needed and shows it
 * in the error box. The text is chosen by rethrowing inside a nested try.
 */
#include "desktop/GuardaErros.h"

#include <exception>
#include <new>

#include "base/Falha.h"
#include "base/Texto.h"
#include "desktop/CaixaMensagem.h"

namespace quenvara {

std::string TextoDoErro(std::string_view texto) {
    std::string resultado(texto);
    // Compared unsigned, so that an accented cp1252 letter such as 0xE9 counts as 233, not as a
    // negative number; a final ')' (41) gets no full stop.
    if (!resultado.empty() && static_cast<unsigned char>(resultado.back()) > '.') {
        resultado.push_back('.');
    }
    return resultado;
}

void MostraErroCorrente(QWidget* pai) noexcept {
    try {
        std::string texto;
        try {
            // With no exception being handled, this would end the program.
            throw;
        } catch (const Falha& falha) {
            texto = falha.Texto();
        } catch (const std::bad_alloc&) {
            texto = kTextoMemoriaInsuficiente;
        } catch (const std::exception& erro) {
            texto = Utf8ParaCp1252(erro.what());
        } catch (...) {
            texto = kTextoErroInesperado;
        }
        CaixaMensagem::Erro(pai, TextoDoErro(texto));
    } catch (...) {
        // Nothing more can be told when even the error box fails.
    }
}

}  // namespace quenvara
