#include "base/CodigosErro.h"

#include <algorithm>
#include <array>

#include "base/Campos.h"
#include "base/Texto.h"

namespace quenvara {

namespace {

// The endings of the messages that quote a value.
constexpr std::string_view kNaoEncontradoSufixo = "' não foi encontrado na listagem"_cp;
constexpr std::string_view kNaoEncontradaSufixo = "' não foi encontrada na listagem"_cp;
constexpr std::string_view kFormatoDataSufixo = "' não está no Formato dd/mm/yyyy."_cp;

// The details window's hints.
constexpr std::string_view kDicaObrigatorio = "Este campo\ré de preenchimento\robrigatório."_cp;
constexpr std::string_view kDicaNaoEncontrado = "Este campo\rnão foi encontrado\rno sitema."_cp;
constexpr std::string_view kDicaFormatoData = "Esta data\rnão está na\rformatação dd/mm/aaaa."_cp;

using L = ListasReferencia;
using C = CorrecaoErro;

// A code whose message quotes the value.
constexpr DefinicaoErro ComValor(int codigo, int coluna, std::string_view antes,
                                 std::string_view depois, std::string_view dica,
                                 CorrecaoErro correcao = C::Nenhuma,
                                 ListaTextos L::*lista = nullptr) {
    return {codigo, coluna, antes, depois, true, false, dica, correcao, lista};
}

// A blank required field.
constexpr DefinicaoErro Obrigatorio(int codigo, int coluna, std::string_view mensagem,
                                    std::string_view dica = kDicaObrigatorio) {
    return {codigo, coluna, mensagem, {}, false, true, dica, C::Nenhuma, nullptr};
}

constexpr std::array<DefinicaoErro, 27> kCodigos = {{
    ComValor(kErroPaisNaoEncontrado, kColunaPais, "O país '"_cp, kNaoEncontradoSufixo,
             "Este campo\rnão foi encontrado nos \rpaíses do sistema."_cp, C::RelacionaPais,
             &L::ListaPaises),
    ComValor(kErroUfNaoEncontrada, kColunaUf, "A UF '"_cp, kNaoEncontradoSufixo,
             "Este campo\rnão foi encontrado nas \rUF's do brasil."_cp, C::Nenhuma, &L::ListaUf),
    ComValor(kErroMarcaNaoEncontrada, kColunaMarca, "A Marca '"_cp, kNaoEncontradaSufixo,
             kDicaNaoEncontrado, C::IncluiMarca, &L::ListaMarcas),
    ComValor(kErroEspecieNaoEncontrada, kColunaEspecie, "A Espécie '"_cp, kNaoEncontradaSufixo,
             kDicaNaoEncontrado, C::IncluiEspecie, &L::ListaEspecies),
    ComValor(kErroModeloNaoEncontrado, kColunaModelo, "O Modelo '"_cp, kNaoEncontradoSufixo,
             kDicaNaoEncontrado, C::IncluiModelo, &L::ListaModelos),
    ComValor(kErroCalibreNaoEncontrado, kColunaCalibre, "O Calibre '"_cp, kNaoEncontradoSufixo,
             kDicaNaoEncontrado, C::IncluiCalibre, &L::ListaCalibres),
    ComValor(kErroFormatoDataGeracao, kColunaDataGeracao, "A Data '"_cp, kFormatoDataSufixo,
             kDicaFormatoData),
    Obrigatorio(kErroUfObrigatoria, kColunaUf, "A UF é um campo obrigatório."_cp),
    Obrigatorio(kErroPaisObrigatorio, kColunaPais, "O país é um campo obrigatório."_cp),
    Obrigatorio(kErroDataGeracaoObrigatoria, kColunaDataGeracao,
                "A Data é um campo obrigatório."_cp),
    Obrigatorio(kErroMarcaObrigatoria, kColunaMarca, "A Marca é um campo obrigatório."_cp),
    Obrigatorio(kErroEspecieObrigatoria, kColunaEspecie, "A Espécie é um campo obrigatório."_cp),
    Obrigatorio(kErroModeloObrigatorio, kColunaModelo, "O Modelo é um campo obrigatório."_cp),
    Obrigatorio(kErroCalibreObrigatorio, kColunaCalibre, "O Calibre é um campo obrigatório."_cp),
    Obrigatorio(kErroTipoNegocioObrigatorio, kColunaTipoNegocio,
                "O TIPO_NEGOCIO_FABRICA é um campo obrigatório."_cp),
    Obrigatorio(kErroCodFabObrigatorio, kColunaCodFab,
                "O Código da Fábrica é um campo obrigatório."_cp),
    Obrigatorio(kErroNrSerieObrigatorio, kColunaNrSerie,
                "O número de série é um campo obrigatório."_cp),
    Obrigatorio(kErroSituacaoObrigatoria, kColunaSituacao,
                "A situação da arma é um campo obrigatório."_cp),
    Obrigatorio(kErroNotaFiscalObrigatoria, kColunaNotaFiscal,
                "O número da nota fiscal de venda é um campo obrigatório."_cp),
    Obrigatorio(kErroRazaoSocialObrigatoria, kColunaRazaoSocial,
                "A razão social do comprador é um campo obrigatório."_cp),
    Obrigatorio(kErroEnderecoObrigatorio, kColunaEndereco,
                "O endereço do comprador um campo obrigatório."_cp),
    Obrigatorio(kErroMunicipioObrigatorio, kColunaMunicipio,
                "O município do comprador é um campo obrigatório."_cp),
    Obrigatorio(kErroCepObrigatorio, kColunaCep, "O CEP do comprador é um campo obrigatório."_cp),
    ComValor(kErroFormatoDataNota, kColunaDataNota, "A Data '"_cp, kFormatoDataSufixo,
             kDicaFormatoData),
    Obrigatorio(kErroDataNotaObrigatoria, kColunaDataNota, "A Data é um campo obrigatório."_cp),
    // The CNPJ/CPF row has no hint.
    Obrigatorio(kErroCnpjCpfObrigatorio, kColunaCnpj, "O CNPJ/CPF é um campo obrigatório."_cp, {}),
    {kErroCnpjCpfIncorreto,
     kColunaCnpj,
     "O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV"_cp,
     {},
     false,
     false,
     {},
     C::Nenhuma,
     nullptr},
}};

// Where each code stands in kCodigos, by code; -1 for the codes no check has.
constexpr std::array<int, 29> kPosicaoDoCodigo = [] {
    std::array<int, 29> posicoes{};
    posicoes.fill(-1);
    for (std::size_t i = 0; i < kCodigos.size(); ++i)
        posicoes[static_cast<std::size_t>(kCodigos[i].codigo)] = static_cast<int>(i);
    return posicoes;
}();

// The codes of each row whose hint the row shows: the required-field code first.
struct CodigosLinha {
    std::array<int, 2> codigos{};
    std::size_t quantidade = 0;
};
constexpr std::array<CodigosLinha, kColunasRegistro> kDicasDaLinha = [] {
    std::array<CodigosLinha, kColunasRegistro> linhas{};
    for (const bool obrigatorios : {true, false}) {
        for (const DefinicaoErro& definicao : kCodigos) {
            if (definicao.dica.empty() || definicao.obrigatorio != obrigatorios) continue;
            CodigosLinha& linha = linhas[static_cast<std::size_t>(definicao.coluna)];
            linha.codigos[linha.quantidade++] = definicao.codigo;
        }
    }
    return linhas;
}();

constexpr std::array<InclusaoLista, 4> kInclusoes = {{
    {C::IncluiMarca, kColunaMarca, "Marcas", &L::ListaMarcas,
     "Apenas inclua uma Marca após \rter certeza que ela realmente é nova.\r\r"
     "Tem certeza que deseja incluir a Marca '"_cp,
     "Inclusão de Marca"_cp,
     "Marca inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp,
     "Adicionar Marca \rAo Sistema."},
    {C::IncluiEspecie, kColunaEspecie, "Especies", &L::ListaEspecies,
     "Apenas inclua uma Espécie após \rter certeza que ela realmente é nova.\r\r"
     "Tem certeza que deseja incluir a Espécie '"_cp,
     "Inclusão de Espécie"_cp,
     "Espécie inclusa com sucesso!\r\rA validação do arquivo será refeita."_cp,
     "Adicionar Espécie \rAo Sistema."_cp},
    {C::IncluiModelo, kColunaModelo, "Modelos", &L::ListaModelos,
     "Apenas inclua um Modelo após \rter certeza que ele realmente é novo.\r\r"
     "Tem certeza que deseja incluir o Modelo '"_cp,
     "Inclusão de Modelo"_cp,
     "Modelo incluso com sucesso!\r\rA validação do arquivo será refeita."_cp,
     "Adicionar Modelo \rAo Sistema."},
    {C::IncluiCalibre, kColunaCalibre, "Calibres", &L::ListaCalibres,
     "Apenas inclua um Calibre após \rter certeza que ele realmente é novo.\r\r"
     "Tem certeza que deseja incluir o Calibre '"_cp,
     "Inclusão de Calibre"_cp,
     "Calibre incluso com sucesso!\r\rA validação do arquivo será refeita."_cp,
     "Adicionar Calibre \rAo Sistema."},
}};

}  // namespace

const std::string_view kSucessoRelacionamento =
    "Relacionamento incluso com sucesso!\r\rA validação do arquivo será refeita."_cp;
const std::string_view kDicaRelacionamento = "Relaciona o nome\rusado com o oficial.";

std::span<const DefinicaoErro> CodigosErro() {
    return kCodigos;
}

const DefinicaoErro* DefinicaoDoErro(int codigo) {
    if (codigo < 0 || codigo >= static_cast<int>(kPosicaoDoCodigo.size())) return nullptr;
    const int posicao = kPosicaoDoCodigo[static_cast<std::size_t>(codigo)];
    return posicao < 0 ? nullptr : &kCodigos[static_cast<std::size_t>(posicao)];
}

bool MensagemUsaValor(int codigo) {
    const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
    return definicao != nullptr && definicao->citaValor;
}

std::string MensagemErro(int codigo, std::string_view valor) {
    std::string mensagem;
    AcrescentaMensagemErro(mensagem, codigo, valor);
    return mensagem;
}

void AcrescentaMensagemErro(std::string& saida, int codigo, std::string_view valor) {
    const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
    if (definicao == nullptr) return;
    saida.append(definicao->antes);
    if (definicao->citaValor) {
        saida.append(valor);
        saida.append(definicao->depois);
    }
}

std::size_t TamanhoMensagemErro(int codigo, std::string_view valor) {
    const DefinicaoErro* definicao = DefinicaoDoErro(codigo);
    if (definicao == nullptr) return 0;
    return definicao->antes.size() +
           (definicao->citaValor ? valor.size() + definicao->depois.size() : 0);
}

std::span<const int> CodigosDaDica(int linha) {
    if (linha < 0 || linha >= kColunasRegistro) return {};
    const CodigosLinha& codigos = kDicasDaLinha[static_cast<std::size_t>(linha)];
    return std::span<const int>(codigos.codigos.data(), codigos.quantidade);
}

std::span<const InclusaoLista> InclusoesLista() {
    return kInclusoes;
}

const InclusaoLista* InclusaoDaCorrecao(CorrecaoErro correcao) {
    const auto* achada =
        std::find_if(kInclusoes.begin(), kInclusoes.end(),
                     [correcao](const InclusaoLista& i) { return i.correcao == correcao; });
    return achada == kInclusoes.end() ? nullptr : &*achada;
}

}  // namespace quenvara
