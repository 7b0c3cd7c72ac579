/*
 * Answers what an error code means from a compile-time table, kCodigos, so that a code's message,
 * column and list come from one row. DefinicaoDoErro reaches the row through kPosicaoDoCodigo, an
 * index by code, and the message functions build on it; a code without a row ends as nullptr,
 * false or empty text. kInclusoes is a second, small table searched by correction instead of by
 * code. The tables are constant, so threads may read them at once and the returned pointers and
 * spans stay valid while the program runs.
 */
#include "base/CodigosErro.h"

#include <algorithm>
#include <array>

#include "base/Campos.h"
#include "base/Texto.h"

namespace quenvara {

namespace {

// The endings of the messages that quote a value.
constexpr std::string_view kNaoEncontradoSufixo = "' não foi encontrado na listagem"_cp;
// As in the ending above, the leading quote closes the one that ends `antes`, so the value lands
// between the two.
constexpr std::string_view kNaoEncontradaSufixo = "' não foi encontrada na listagem"_cp;
constexpr std::string_view kFormatoDataSufixo = "' não está no Formato dd/mm/yyyy."_cp;

using L = ListasReferencia;
using C = CorrecaoErro;

// A code whose message quotes the value.
constexpr DefinicaoErro ComValor(int codigo, int coluna, std::string_view antes,
                                 std::string_view depois, CorrecaoErro correcao = C::Nenhuma,
                                 ListaTextos L::*lista = nullptr) {
    return {codigo, coluna, antes, depois, true, correcao, lista};
}

// A code whose message quotes nothing (most are a blank required field).
constexpr DefinicaoErro SemValor(int codigo, int coluna, std::string_view mensagem) {
    return {codigo, coluna, mensagem, {}, false, C::Nenhuma, nullptr};
}

// Rows run by ascending code, the order CodigosErro hands out; 22 is skipped, so codes 1 to 28
// make 27 rows. A new code needs a row here, a larger array size and, above 28, a larger
// kPosicaoDoCodigo. Codes 10 and 26 share one message text, so the column is what tells them
// apart. A row that quotes its value may have a list but no fix (the UF) or neither (the two date
// formats).
constexpr std::array<DefinicaoErro, 27> kCodigos = {{
    ComValor(kErroPaisNaoEncontrado, kColunaPais, "O país '"_cp, kNaoEncontradoSufixo,
             C::RelacionaPais, &L::ListaPaises),
    ComValor(kErroUfNaoEncontrada, kColunaUf, "A UF '"_cp, kNaoEncontradoSufixo, C::Nenhuma,
             &L::ListaUf),
    ComValor(kErroMarcaNaoEncontrada, kColunaMarca, "A Marca '"_cp, kNaoEncontradaSufixo,
             C::IncluiMarca, &L::ListaMarcas),
    ComValor(kErroEspecieNaoEncontrada, kColunaEspecie, "A Espécie '"_cp, kNaoEncontradaSufixo,
             C::IncluiEspecie, &L::ListaEspecies),
    ComValor(kErroModeloNaoEncontrado, kColunaModelo, "O Modelo '"_cp, kNaoEncontradoSufixo,
             C::IncluiModelo, &L::ListaModelos),
    ComValor(kErroCalibreNaoEncontrado, kColunaCalibre, "O Calibre '"_cp, kNaoEncontradoSufixo,
             C::IncluiCalibre, &L::ListaCalibres),
    ComValor(kErroFormatoDataGeracao, kColunaDataGeracao, "A Data '"_cp, kFormatoDataSufixo),
    SemValor(kErroUfObrigatoria, kColunaUf, "A UF é um campo obrigatório."_cp),
    SemValor(kErroPaisObrigatorio, kColunaPais, "O país é um campo obrigatório."_cp),
    SemValor(kErroDataGeracaoObrigatoria, kColunaDataGeracao, "A Data é um campo obrigatório."_cp),
    SemValor(kErroMarcaObrigatoria, kColunaMarca, "A Marca é um campo obrigatório."_cp),
    SemValor(kErroEspecieObrigatoria, kColunaEspecie, "A Espécie é um campo obrigatório."_cp),
    SemValor(kErroModeloObrigatorio, kColunaModelo, "O Modelo é um campo obrigatório."_cp),
    SemValor(kErroCalibreObrigatorio, kColunaCalibre, "O Calibre é um campo obrigatório."_cp),
    SemValor(kErroTipoNegocioObrigatorio, kColunaTipoNegocio,
             "O TIPO_NEGOCIO_FABRICA é um campo obrigatório."_cp),
    SemValor(kErroCodFabObrigatorio, kColunaCodFab,
             "O Código da Fábrica é um campo obrigatório."_cp),
    SemValor(kErroNrSerieObrigatorio, kColunaNrSerie,
             "O número de série é um campo obrigatório."_cp),
    SemValor(kErroSituacaoObrigatoria, kColunaSituacao,
             "A situação da arma é um campo obrigatório."_cp),
    SemValor(kErroNotaFiscalObrigatoria, kColunaNotaFiscal,
             "O número da nota fiscal de venda é um campo obrigatório."_cp),
    SemValor(kErroRazaoSocialObrigatoria, kColunaRazaoSocial,
             "A razão social do comprador é um campo obrigatório."_cp),
    SemValor(kErroEnderecoObrigatorio, kColunaEndereco,
             "O endereço do comprador um campo obrigatório."_cp),
    SemValor(kErroMunicipioObrigatorio, kColunaMunicipio,
             "O município do comprador é um campo obrigatório."_cp),
    SemValor(kErroCepObrigatorio, kColunaCep, "O CEP do comprador é um campo obrigatório."_cp),
    ComValor(kErroFormatoDataNota, kColunaDataNota, "A Data '"_cp, kFormatoDataSufixo),
    SemValor(kErroDataNotaObrigatoria, kColunaDataNota, "A Data é um campo obrigatório."_cp),
    SemValor(kErroCnpjCpfObrigatorio, kColunaCnpj, "O CNPJ/CPF é um campo obrigatório."_cp),
    SemValor(kErroCnpjCpfIncorreto, kColunaCnpj,
             "O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV"_cp),
}};

// Where each code stands in kCodigos, by code; -1 for the codes no check has.
constexpr std::array<int, 29> kPosicaoDoCodigo = [] {
    std::array<int, 29> posicoes{};
    // Filled with -1 because 0 is a real position, that of code 1.
    posicoes.fill(-1);
    // Codes 1 to 21 land at positions 0 to 20, and 23 at 21 because 22 has no row. This runs at
    // compile time, so a code past the end of the array stops the build. Were a code listed twice,
    // the later row would win.
    for (std::size_t i = 0; i < kCodigos.size(); ++i)
        posicoes[static_cast<std::size_t>(kCodigos[i].codigo)] = static_cast<int>(i);
    return posicoes;
}();

// Column and list repeat what kCodigos holds for the code with the same correction, so a change to
// one table has to be made in the other too.
constexpr std::array<InclusaoLista, 4> kInclusoes = {{
    {C::IncluiMarca, kColunaMarca, "Marcas", &L::ListaMarcas},
    {C::IncluiEspecie, kColunaEspecie, "Especies", &L::ListaEspecies},
    {C::IncluiModelo, kColunaModelo, "Modelos", &L::ListaModelos},
    {C::IncluiCalibre, kColunaCalibre, "Calibres", &L::ListaCalibres},
}};

}  // namespace

std::span<const DefinicaoErro> CodigosErro() {
    return kCodigos;
}

const DefinicaoErro* DefinicaoDoErro(int codigo) {
    // Tested while still signed: a negative code cast to size_t would become a huge index.
    if (codigo < 0 || codigo >= static_cast<int>(kPosicaoDoCodigo.size())) return nullptr;
    const int posicao = kPosicaoDoCodigo[static_cast<std::size_t>(codigo)];
    return posicao < 0 ? nullptr : &kCodigos[static_cast<std::size_t>(posicao)];
}

// An unknown code counts as not quoting, in line with the empty message it gets.
bool MensagemUsaValor(int codigo) {
    const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
    return definicao != nullptr && definicao->citaValor;
}

std::string MensagemErro(int codigo, std::string_view valor) {
    std::string mensagem;
    AcrescentaMensagemErro(mensagem, codigo, valor);
    return mensagem;
}

// Code 1 with the value Brazil gives: O país 'Brazil' não foi encontrado na listagem. Code 8
// ignores `valor`, and an unknown code leaves `saida` as it was. `valor` must not be a view into
// `saida`, whose buffer may move at the first append. Its bytes are joined without conversion, so
// they have to be in the encoding of the literals.
void AcrescentaMensagemErro(std::string& saida, int codigo, std::string_view valor) {
    const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
    if (definicao == nullptr) return;
    saida.append(definicao->antes);
    if (definicao->citaValor) {
        saida.append(valor);
        saida.append(definicao->depois);
    }
}

std::span<const InclusaoLista> InclusoesLista() {
    return kInclusoes;
}

// The first match is returned, so a correction should stand only once in kInclusoes. The pointer
// leads into that table and is not the caller's to free.
const InclusaoLista* InclusaoDaCorrecao(CorrecaoErro correcao) {
    const auto* achada =
        std::find_if(kInclusoes.begin(), kInclusoes.end(),
                     [correcao](const InclusaoLista& i) { return i.correcao == correcao; });
    return achada == kInclusoes.end() ? nullptr : &*achada;
}

}  // namespace quenvara
