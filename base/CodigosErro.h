// The error codes of the record checks: the one table that says, for each code, the field it
// concerns, its message, the list it searched and the fix offered for it. The checks, the error
// table, the command line, the summary and the windows all read it; nothing else knows what a
// code means. What the windows say of a code and of its fix (hints, questions) is theirs
// (review/TextosCorrecao.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/ListaTextos.h"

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

// The fix a code's value takes: adding the value to its list, or relating the country name to
// an official one.
enum class CorrecaoErro {
    Nenhuma,
    IncluiMarca,
    IncluiEspecie,
    IncluiModelo,
    IncluiCalibre,
    RelacionaPais
};

struct DefinicaoErro {
    int codigo = 0;
    // The record column of the faulty field, which is also the details window's row.
    int coluna = 0;
    // The message: for the codes that quote the tested value, the text before the value and the
    // text after it; for the others the whole message in `antes`. cp1252.
    std::string_view antes;
    std::string_view depois;
    bool citaValor = false;
    CorrecaoErro correcao = CorrecaoErro::Nenhuma;
    // The list the check searched without finding the value (the "not found" codes), or none.
    ListaTextos ListasReferencia::*lista = nullptr;
};

// Every code, in order of code.
std::span<const DefinicaoErro> CodigosErro();

// The code's definition, or nullptr for a code no check has (0, 22, above 28, negative).
const DefinicaoErro* DefinicaoDoErro(int codigo);

// True when the code's message quotes the tested value.
bool MensagemUsaValor(int codigo);

// The message of a code; for codes that quote the value, `valor` is placed between the code's
// literals exactly as given. Unknown codes give the empty text.
std::string MensagemErro(int codigo, std::string_view valor);
// The same, appended to `saida`.
void AcrescentaMensagemErro(std::string& saida, int codigo, std::string_view valor);

// Adding a faulty value to its list: the field whose value is added and the list.
struct InclusaoLista {
    CorrecaoErro correcao = CorrecaoErro::Nenhuma;
    int coluna = 0;              // the field whose value is added
    std::string_view nomeLista;  // as the command line names it: "Marcas", "Especies", ...
    ListaTextos ListasReferencia::*lista = nullptr;
};

// The four lists a value can be added to, in the order of their fields.
std::span<const InclusaoLista> InclusoesLista();
// The inclusion of a correction, or nullptr (RelacionaPais and Nenhuma have none).
const InclusaoLista* InclusaoDaCorrecao(CorrecaoErro correcao);

}  // namespace quenvara
