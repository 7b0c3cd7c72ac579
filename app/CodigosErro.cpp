/*
 * Turns an error code into its message by indexing one constant table. Definicao is the single
 * gate to that table, and both public routes to the text end in AcrescentaMensagemErro, so the
 * returned and the appended forms cannot differ.
 */
#include "app/CodigosErro.h"

#include <array>

#include "app/Texto.h"

namespace quenvara {

namespace {

struct DefinicaoMensagem {
    std::string_view antes;  // the message itself when the value is not quoted
    std::string_view depois;
    bool usaValor = false;
};

// The suffixes begin with the closing quote; the opening one ends the table's first text. The two
// listing suffixes differ in grammatical gender.
constexpr std::string_view kObrigatorioSufixo = "' não foi encontrado na listagem"_cp;
constexpr std::string_view kObrigatoriaSufixo = "' não foi encontrada na listagem"_cp;
constexpr std::string_view kFormatoDataSufixo = "' não está no Formato dd/mm/yyyy."_cp;

// The position in the table is the error code, so the order must follow CodigoErro. Entries 0 and
// 22 have no code in the enum and stay as empty placeholders; removing one would shift every later
// message.
constexpr std::array<DefinicaoMensagem, 29> kMensagens = {{
    {{}, {}, false},
    {"O país '"_cp, kObrigatorioSufixo, true},
    {"A UF '"_cp, kObrigatorioSufixo, true},
    {"A Marca '"_cp, kObrigatoriaSufixo, true},
    {"A Espécie '"_cp, kObrigatoriaSufixo, true},
    {"O Modelo '"_cp, kObrigatorioSufixo, true},
    {"O Calibre '"_cp, kObrigatorioSufixo, true},
    {"A Data '"_cp, kFormatoDataSufixo, true},
    {"A UF é um campo obrigatório."_cp, {}, false},
    {"O país é um campo obrigatório."_cp, {}, false},
    {"A Data é um campo obrigatório."_cp, {}, false},
    {"A Marca é um campo obrigatório."_cp, {}, false},
    {"A Espécie é um campo obrigatório."_cp, {}, false},
    {"O Modelo é um campo obrigatório."_cp, {}, false},
    {"O Calibre é um campo obrigatório."_cp, {}, false},
    {"O TIPO_NEGOCIO_FABRICA é um campo obrigatório."_cp, {}, false},
    {"O Código da Fábrica é um campo obrigatório."_cp, {}, false},
    {"O número de série é um campo obrigatório."_cp, {}, false},
    {"A situação da arma é um campo obrigatório."_cp, {}, false},
    {"O número da nota fiscal de venda é um campo obrigatório."_cp, {}, false},
    {"A razão social do comprador é um campo obrigatório."_cp, {}, false},
    {"O endereço do comprador um campo obrigatório."_cp, {}, false},
    {{}, {}, false},
    {"O município do comprador é um campo obrigatório."_cp, {}, false},
    {"O CEP do comprador é um campo obrigatório."_cp, {}, false},
    {"A Data '"_cp, kFormatoDataSufixo, true},
    {"A Data é um campo obrigatório."_cp, {}, false},
    {"O CNPJ/CPF é um campo obrigatório."_cp, {}, false},
    {"O CNPJ/CPF não está correto, FAÇA A CORREÇÃO NO ARQUIVO CSV"_cp, {}, false},
}};

const DefinicaoMensagem* Definicao(int codigo) {
    // The negative test comes before the cast to an unsigned index. With 29 entries, codes 0 to 28
    // pass and 29 gives null.
    if (codigo < 0 || codigo >= static_cast<int>(kMensagens.size())) return nullptr;
    return &kMensagens[static_cast<std::size_t>(codigo)];
}

}  // namespace

bool MensagemUsaValor(int codigo) {
    const DefinicaoMensagem* definicao = Definicao(codigo);
    return definicao != nullptr && definicao->usaValor;
}

std::string MensagemErro(int codigo, std::string_view valor) {
    std::string mensagem;
    AcrescentaMensagemErro(mensagem, codigo, valor);
    return mensagem;
}

// Adds to the end of `saida` without clearing it. Code 3 with "ABC" gives "A Marca 'ABC' não foi
// encontrada na listagem"; code 11 ignores the value. `valor` must not point into `saida`, whose
// buffer may move at the first append, and it must be in the encoding of the _cp literals.
void AcrescentaMensagemErro(std::string& saida, int codigo, std::string_view valor) {
    const DefinicaoMensagem* definicao = Definicao(codigo);
    if (definicao == nullptr) return;
    saida.append(definicao->antes);
    if (definicao->usaValor) {
        saida.append(valor);
        saida.append(definicao->depois);
    }
}

}  // namespace quenvara
