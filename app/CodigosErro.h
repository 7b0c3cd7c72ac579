// The error codes of the record checks and their messages: the vocabulary shared by the
// checks, the error table, the details window and the import gate.
#pragma once

#include <string>
#include <string_view>

namespace quenvara {

enum CodigoErro : int {
    kErroPaisNaoEncontrado = 1,
    kErroUfNaoEncontrada = 2,
    kErroMarcaNaoEncontrada = 3,
    kErroEspecieNaoEncontrada = 4,
    kErroModeloNaoEncontrado = 5,
    kErroCalibreNaoEncontrado = 6,
    kErroFormatoDataGeracao = 7,
    kErroUfObrigatoria = 8,
    kErroPaisObrigatorio = 9,
    kErroDataGeracaoObrigatoria = 10,
    kErroMarcaObrigatoria = 11,
    kErroEspecieObrigatoria = 12,
    kErroModeloObrigatorio = 13,
    kErroCalibreObrigatorio = 14,
    kErroTipoNegocioObrigatorio = 15,
    kErroCodFabObrigatorio = 16,
    kErroNrSerieObrigatorio = 17,
    kErroSituacaoObrigatoria = 18,
    kErroNotaFiscalObrigatoria = 19,
    kErroRazaoSocialObrigatoria = 20,
    kErroEnderecoObrigatorio = 21,
    kErroMunicipioObrigatorio = 23,
    kErroCepObrigatorio = 24,  // known to the details window; the loading never raises it
    kErroFormatoDataNota = 25,
    kErroDataNotaObrigatoria = 26,
    kErroCnpjCpfObrigatorio = 27,
    kErroCnpjCpfIncorreto = 28,
};

// True when the code's message quotes the tested value.
bool MensagemUsaValor(int codigo);

// The message of a code; for codes that quote the value, `valor` is placed between the code's
// literals exactly as given. Unknown codes give the empty text.
std::string MensagemErro(int codigo, std::string_view valor);
// The same, appended to `saida`.
void AcrescentaMensagemErro(std::string& saida, int codigo, std::string_view valor);

}  // namespace quenvara
