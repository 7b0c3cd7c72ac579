/*
 * Turns the exception being handled into a message box, with a text chosen by the exception's
 * type.
 */
#include "app/desktop/GuardaErros.h"

#include <exception>
#include <new>

#include "app/Falha.h"
#include "app/Texto.h"
#include "app/desktop/CaixaMensagem.h"

namespace quenvara {

std::string TextoDoErro(std::string_view texto) {
    std::string resultado(texto);
    // Letters, digits and accented bytes lie above '.', so "Falha" becomes "Falha."; a final '.'
    // or '!' stays. Unsigned, because accented bytes could otherwise be negative.
    if (!resultado.empty() && static_cast<unsigned char>(resultado.back()) > '.') {
        resultado.push_back('.');
    }
    return resultado;
}

void MostraErroCorrente(QWidget* pai) noexcept {
    try {
        std::string texto;
        try {
            // Needs a caller inside a catch block: with no exception being handled, this ends the
            // program.
            throw;
        } catch (const Falha& falha) {
            texto = falha.Texto();
        } catch (const std::bad_alloc&) {
            texto = "Memória insuficiente para concluir a operação"_cp;
        } catch (const std::exception& erro) {
            texto = Utf8ParaCp1252(erro.what());
        } catch (...) {
            texto = "Ocorreu um erro inesperado"_cp;
        }
        CaixaMensagem::Erro(pai, TextoDoErro(texto));
    } catch (...) {
        // Nothing more can be told when even the error box fails.
    }
}

}  // namespace quenvara
