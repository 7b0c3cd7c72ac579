/*
 * Holds the wording of the error hints and of the dialogs that go with each fix. kDicas is the one
 * table of hints: DicaDoErro reads it by code, and DicasDasLinhas turns it round into the codes of
 * each row, taking the row from the code's own definition. CodigosDaDica serves that derived
 * table, built once, so a new code needs no second list by row. TextosDaCorrecao is separate and
 * only picks the block of texts for a kind of fix.
 */
#include "review/TextosCorrecao.h"

#include <array>

#include "base/Campos.h"
#include "base/Texto.h"

namespace quenvara {

namespace {

constexpr std::string_view kDicaObrigatorio = "Este campo\ré de preenchimento\robrigatório."_cp;
constexpr std::string_view kDicaNaoEncontrado = "Este campo\rnão foi encontrado\rno sitema."_cp;
constexpr std::string_view kDicaFormatoData = "Esta data\rnão está na\rformatação dd/mm/aaaa."_cp;

// One code with its hint. The row is left out on purpose of the entry, because DicasDasLinhas
// looks it up.
struct DicaCodigo {
    int codigo;
    // The code is a blank required field: its hint is tested before the row's other one.
    bool obrigatorio;
    std::string_view dica;
};

// 17 required-field codes and 8 others. The order here matters only among codes of the same row
// with the same `obrigatorio`; between the two kinds DicasDasLinhas sets it.
constexpr std::array<DicaCodigo, 25> kDicas = {{
    {kErroPaisNaoEncontrado, false, "Este campo\rnão foi encontrado nos \rpaíses do sistema."_cp},
    {kErroUfNaoEncontrada, false, "Este campo\rnão foi encontrado nas \rUF's do brasil."_cp},
    {kErroMarcaNaoEncontrada, false, kDicaNaoEncontrado},
    {kErroEspecieNaoEncontrada, false, kDicaNaoEncontrado},
    {kErroModeloNaoEncontrado, false, kDicaNaoEncontrado},
    {kErroCalibreNaoEncontrado, false, kDicaNaoEncontrado},
    {kErroFormatoDataGeracao, false, kDicaFormatoData},
    {kErroUfObrigatoria, true, kDicaObrigatorio},
    {kErroPaisObrigatorio, true, kDicaObrigatorio},
    {kErroDataGeracaoObrigatoria, true, kDicaObrigatorio},
    {kErroMarcaObrigatoria, true, kDicaObrigatorio},
    {kErroEspecieObrigatoria, true, kDicaObrigatorio},
    {kErroModeloObrigatorio, true, kDicaObrigatorio},
    {kErroCalibreObrigatorio, true, kDicaObrigatorio},
    {kErroTipoNegocioObrigatorio, true, kDicaObrigatorio},
    {kErroCodFabObrigatorio, true, kDicaObrigatorio},
    {kErroNrSerieObrigatorio, true, kDicaObrigatorio},
    {kErroSituacaoObrigatoria, true, kDicaObrigatorio},
    {kErroNotaFiscalObrigatoria, true, kDicaObrigatorio},
    {kErroRazaoSocialObrigatoria, true, kDicaObrigatorio},
    {kErroEnderecoObrigatorio, true, kDicaObrigatorio},
    {kErroMunicipioObrigatorio, true, kDicaObrigatorio},
    {kErroCepObrigatorio, true, kDicaObrigatorio},
    {kErroFormatoDataNota, false, kDicaFormatoData},
    {kErroDataNotaObrigatoria, true, kDicaObrigatorio},
}};

// The codes of each row whose hint the row shows: the required-field code first.
struct CodigosLinha {
    // Room for one required-field code and one other, the most a row has in kDicas.
    std::array<int, 2> codigos{};
    std::size_t quantidade = 0;
};

std::array<CodigosLinha, kColunasRegistro> DicasDasLinhas() {
    std::array<CodigosLinha, kColunasRegistro> linhas{};
    // Two passes put the required-field codes first whatever the table's order: for the state,
    // kErroUfNaoEncontrada stands before kErroUfObrigatoria in kDicas but comes out second.
    for (const bool obrigatorios : {true, false}) {
        for (const DicaCodigo& dica : kDicas) {
            if (dica.obrigatorio != obrigatorios) continue;
            // Each code in kDicas must have a definition, whose column must lie within the record:
            // the pointer is used directly.
            const int coluna = DefinicaoDoErro(dica.codigo)->coluna;
            CodigosLinha& linha = linhas[static_cast<std::size_t>(coluna)];
            // at() makes a third code for a row throw std::out_of_range instead of writing past
            // the array; a larger `codigos` is needed before adding one.
            linha.codigos.at(linha.quantidade++) = dica.codigo;
        }
    }
    return linhas;
}

// All texts empty: the answer for a fix that has none.
const TextosCorrecao kNenhum{};
// Filled by position: question, title, success message, button hint. The question stops right
// after an opening quote, so whoever shows it has to add the name and close the sentence. The
// other inclusions follow the same pattern, with the gender of their noun.
const TextosCorrecao kMarca{
    "Apenas inclua uma Marca após \rter certeza que ela realmente é nova.\r\r"
    "Tem certeza que deseja incluir a Marca '"_cp,
    "Inclusão de Marca"_cp, "Marca inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp,
    "Adicionar Marca \rAo Sistema."};
const TextosCorrecao kEspecie{
    "Apenas inclua uma Espécie após \rter certeza que ela realmente é nova.\r\r"
    "Tem certeza que deseja incluir a Espécie '"_cp,
    "Inclusão de Espécie"_cp,
    "Espécie inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp,
    "Adicionar Espécie \rAo Sistema."_cp};
const TextosCorrecao kModelo{
    "Apenas inclua um Modelo após \rter certeza que ele realmente é novo.\r\r"
    "Tem certeza que deseja incluir o Modelo '"_cp,
    "Inclusão de Modelo"_cp,
    "Modelo incluso com sucesso!\r\rA validação do arquivo será refeita."_cp,
    "Adicionar Modelo \rAo Sistema."};
const TextosCorrecao kCalibre{
    "Apenas inclua um Calibre após \rter certeza que ele realmente é novo.\r\r"
    "Tem certeza que deseja incluir o Calibre '"_cp,
    "Inclusão de Calibre"_cp,
    "Calibre incluso com sucesso!\r\rA validação do arquivo será refeita."_cp,
    "Adicionar Calibre \rAo Sistema."};
// The relation dialog is the question of this fix.
const TextosCorrecao kRelacionamento{
    {},
    {},
    "Relacionamento incluso com sucesso!\r\rA validação do arquivo será refeita."_cp,
    "Relaciona o nome\rusado com o oficial."};

}  // namespace

// Empty for a code without an entry, so a caller need not know beforehand which codes have a hint.
std::string_view DicaDoErro(int codigo) {
    for (const DicaCodigo& dica : kDicas) {
        if (dica.codigo == codigo) return dica.dica;
    }
    return {};
}

std::span<const int> CodigosDaDica(int linha) {
    // Built on the first call and kept until the program ends, which keeps the returned spans
    // valid and avoids depending on the order in which static data of different files is
    // initialised.
    static const std::array<CodigosLinha, kColunasRegistro> kDicasDaLinha = DicasDasLinhas();
    // Tested before the cast, which would turn a negative row into a huge index.
    if (linha < 0 || linha >= kColunasRegistro) return {};
    const CodigosLinha& codigos = kDicasDaLinha[static_cast<std::size_t>(linha)];
    // The length is the number of codes filled in, so the unused slot of a one-code row is not
    // read as code 0.
    return std::span<const int>(codigos.codigos.data(), codigos.quantidade);
}

// Returns a reference to a constant, so there is no null to check. Without a default label, a
// compiler that warns about switches can point out a new enumerator left without its texts.
const TextosCorrecao& TextosDaCorrecao(CorrecaoErro correcao) {
    switch (correcao) {
        case CorrecaoErro::IncluiMarca:
            return kMarca;
        case CorrecaoErro::IncluiEspecie:
            return kEspecie;
        case CorrecaoErro::IncluiModelo:
            return kModelo;
        case CorrecaoErro::IncluiCalibre:
            return kCalibre;
        case CorrecaoErro::RelacionaPais:
            return kRelacionamento;
        case CorrecaoErro::Nenhuma:
            break;
    }
    // Reached for Nenhuma and for a number outside the enumeration.
    return kNenhum;
}

}  // namespace quenvara
