/*
 * Answers two questions from constant tables: which row and hint belong to an error code, and
 * which codes a row's hint has to test. BuscaCodigoDetalhe scans kCodigos by code, and
 * CodigosDaDica picks one of the small arrays by row. The two sides are kept by hand and must
 * agree: a code listed for a row needs an entry in kCodigos that names the same row. What they
 * return points into static storage, so callers may keep it and must not free it.
 */
#include "review/TabelasDetalhes.h"

#include <array>

#include "app/Campos.h"
#include "app/CodigosErro.h"
#include "app/Texto.h"

namespace quenvara {

namespace {

// The carriage returns are the hint's line breaks. The three texts shared by several codes stand
// here once, so their rows always read alike.
constexpr std::string_view kDicaObrigatorio = "Este campo\ré de preenchimento\robrigatório."_cp;
constexpr std::string_view kDicaNaoEncontrado = "Este campo\rnão foi encontrado\rno sitema."_cp;
constexpr std::string_view kDicaFormatoData = "Esta data\rnão está na\rformatação dd/mm/aaaa."_cp;

// The size must follow the entries. One too many does not compile; one too few leaves an entry of
// zeros at the end, which a search for code 0 would find and give row 0. The 27 codes are the 25
// that the arrays below share out among the rows (9 rows with one code, 8 with two) and the two
// CNPJ/CPF codes, which paint their row but have an empty hint.
constexpr std::array<CodigoDetalhe, 27> kCodigos = {{
    {kErroPaisNaoEncontrado, kColunaPais,
     "Este campo\rnão foi encontrado nos \rpaíses do sistema."_cp},
    {kErroUfNaoEncontrada, kColunaUf, "Este campo\rnão foi encontrado nas \rUF's do brasil."_cp},
    {kErroMarcaNaoEncontrada, kColunaMarca, kDicaNaoEncontrado},
    {kErroEspecieNaoEncontrada, kColunaEspecie, kDicaNaoEncontrado},
    {kErroModeloNaoEncontrado, kColunaModelo, kDicaNaoEncontrado},
    {kErroCalibreNaoEncontrado, kColunaCalibre, kDicaNaoEncontrado},
    {kErroFormatoDataGeracao, kColunaDataGeracao, kDicaFormatoData},
    {kErroUfObrigatoria, kColunaUf, kDicaObrigatorio},
    {kErroPaisObrigatorio, kColunaPais, kDicaObrigatorio},
    {kErroDataGeracaoObrigatoria, kColunaDataGeracao, kDicaObrigatorio},
    {kErroMarcaObrigatoria, kColunaMarca, kDicaObrigatorio},
    {kErroEspecieObrigatoria, kColunaEspecie, kDicaObrigatorio},
    {kErroModeloObrigatorio, kColunaModelo, kDicaObrigatorio},
    {kErroCalibreObrigatorio, kColunaCalibre, kDicaObrigatorio},
    {kErroTipoNegocioObrigatorio, kColunaTipoNegocio, kDicaObrigatorio},
    {kErroCodFabObrigatorio, kColunaCodFab, kDicaObrigatorio},
    {kErroNrSerieObrigatorio, kColunaNrSerie, kDicaObrigatorio},
    {kErroSituacaoObrigatoria, kColunaSituacao, kDicaObrigatorio},
    {kErroNotaFiscalObrigatoria, kColunaNotaFiscal, kDicaObrigatorio},
    {kErroRazaoSocialObrigatoria, kColunaRazaoSocial, kDicaObrigatorio},
    {kErroEnderecoObrigatorio, kColunaEndereco, kDicaObrigatorio},
    {kErroMunicipioObrigatorio, kColunaMunicipio, kDicaObrigatorio},
    {kErroCepObrigatorio, kColunaCep, kDicaObrigatorio},
    {kErroFormatoDataNota, kColunaDataNota, kDicaFormatoData},
    {kErroDataNotaObrigatoria, kColunaDataNota, kDicaObrigatorio},
    {kErroCnpjCpfObrigatorio, kColunaCnpj, {}},
    {kErroCnpjCpfIncorreto, kColunaCnpj, {}},
}};

// The codes each row's hint tests, in order.
constexpr std::array<int, 1> kDicaTipoNegocio = {kErroTipoNegocioObrigatorio};
constexpr std::array<int, 1> kDicaCodFab = {kErroCodFabObrigatorio};
// Where a row has two codes the blank-field one comes first, so that the more specific one, tested
// later, wins if both are present.
constexpr std::array<int, 2> kDicaMarcaCampo = {kErroMarcaObrigatoria, kErroMarcaNaoEncontrada};
constexpr std::array<int, 2> kDicaEspecieCampo = {kErroEspecieObrigatoria,
                                                  kErroEspecieNaoEncontrada};
constexpr std::array<int, 2> kDicaModeloCampo = {kErroModeloObrigatorio, kErroModeloNaoEncontrado};
constexpr std::array<int, 2> kDicaCalibreCampo = {kErroCalibreObrigatorio,
                                                  kErroCalibreNaoEncontrado};
constexpr std::array<int, 1> kDicaNrSerie = {kErroNrSerieObrigatorio};
constexpr std::array<int, 1> kDicaSituacao = {kErroSituacaoObrigatoria};
constexpr std::array<int, 1> kDicaNotaFiscal = {kErroNotaFiscalObrigatoria};
// Date rows pair the blank field with the wrong format, where list fields pair it with the value
// not found.
constexpr std::array<int, 2> kDicaDataNota = {kErroDataNotaObrigatoria, kErroFormatoDataNota};
constexpr std::array<int, 1> kDicaRazaoSocial = {kErroRazaoSocialObrigatoria};
constexpr std::array<int, 1> kDicaEndereco = {kErroEnderecoObrigatorio};
constexpr std::array<int, 1> kDicaMunicipio = {kErroMunicipioObrigatorio};
constexpr std::array<int, 2> kDicaUf = {kErroUfObrigatoria, kErroUfNaoEncontrada};
constexpr std::array<int, 1> kDicaCep = {kErroCepObrigatorio};
constexpr std::array<int, 2> kDicaPaisCampo = {kErroPaisObrigatorio, kErroPaisNaoEncontrado};
// With both codes present the hint ends as "Esta data não está na formatação dd/mm/aaaa.", the
// text of the second.
constexpr std::array<int, 2> kDicaDataGeracao = {kErroDataGeracaoObrigatoria,
                                                 kErroFormatoDataGeracao};

}  // namespace

// Returns the first match, so a code entered twice would have its second row and hint ignored. An
// entry found may still have an empty `dica`; callers have to tell that apart from nullptr.
const CodigoDetalhe* BuscaCodigoDetalhe(int codigo) {
    for (const CodigoDetalhe& entrada : kCodigos) {
        if (entrada.codigo == codigo) return &entrada;
    }
    return nullptr;
}

// Each array turns into a span of its own length, one or two codes, so a row can gain a code
// without a change here. A row that gains its first hint needs both an array and a case.
std::span<const int> CodigosDaDica(int linha) {
    switch (linha) {
        case kColunaTipoNegocio:
            return kDicaTipoNegocio;
        case kColunaCodFab:
            return kDicaCodFab;
        case kColunaMarca:
            return kDicaMarcaCampo;
        case kColunaEspecie:
            return kDicaEspecieCampo;
        case kColunaModelo:
            return kDicaModeloCampo;
        case kColunaCalibre:
            return kDicaCalibreCampo;
        case kColunaNrSerie:
            return kDicaNrSerie;
        case kColunaSituacao:
            return kDicaSituacao;
        case kColunaNotaFiscal:
            return kDicaNotaFiscal;
        case kColunaDataNota:
            return kDicaDataNota;
        case kColunaRazaoSocial:
            return kDicaRazaoSocial;
        case kColunaEndereco:
            return kDicaEndereco;
        case kColunaMunicipio:
            return kDicaMunicipio;
        case kColunaUf:
            return kDicaUf;
        case kColunaCep:
            return kDicaCep;
        case kColunaPais:
            return kDicaPaisCampo;
        case kColunaDataGeracao:
            return kDicaDataGeracao;
        // The CNPJ/CPF row ends here, as do negative numbers and rows past the last column, so the
        // caller can loop over the result without checking the row first.
        default:
            return {};
    }
}

}  // namespace quenvara
