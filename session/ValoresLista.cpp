/*
 * Judges whether a text may enter a reference list or a country relation, and answers with the
 * reason to show the user; an empty string means accepted. The checks for values and names differ
 * in the record column they pick and leave the common tests to Recusa, while RecusaRelacao splits
 * a relation and judges both its sides. VarianteNaLista answers another question: whether a list
 * already has the value in a slightly different writing.
 */
#include "session/ValoresLista.h"

#include "base/Campos.h"
#include "base/Texto.h"
#include "summary/NormalizacaoSugestao.h"

namespace quenvara {

namespace {

// The reason common to values and names; `oQue` names the thing ("O valor", "O nome") and
// `coluna` the record field it is matched against (0: none).
std::string Recusa(std::string_view valor, std::string_view oQue, int coluna) {
    // The sentence opens with `oQue` and each test appends its own ending; the first test that
    // fails decides.
    std::string motivo(oQue);
    if (EhVazioAparado(valor)) return motivo.append(" está em branco."_cp);
    for (const char c : valor) {
        if (EhControle(c)) {
            return motivo.append(
                " tem um caractere de controle (uma tabulação, uma quebra de linha ou outro "
                "invisível), que não pode fazer parte de uma entrada das listas."_cp);
        }
    }
    if (valor.find(';') != std::string_view::npos) {
        return motivo.append(
            " tem \";\", que separa os campos do arquivo de vendas: nenhum registro teria esse "
            "valor."_cp);
    }
    if (valor.find(kSeparadorRelacao) != std::string_view::npos) {
        return motivo.append(
            " tem \" <--> \", que separa os dois nomes de um relacionamento de países."_cp);
    }
    // The width is compared with the trimmed text: in a field of 10, a trimmed text of 10 passes
    // and one of 11 is refused with both numbers. Column 0 skips the test.
    const std::size_t tamanho = Apara(valor).size();
    if (coluna > 0 && tamanho > static_cast<std::size_t>(kLarguraCampo[coluna])) {
        motivo.append(" tem ");
        motivo.append(std::to_string(tamanho));
        motivo.append(" caracteres, mas o campo ");
        motivo.append(kCabecalhoRegistro[static_cast<std::size_t>(coluna)]);
        motivo.append(" dos registros guarda só "_cp);
        motivo.append(std::to_string(kLarguraCampo[coluna]));
        motivo.append(": nenhum registro teria esse valor.");
        return motivo;
    }
    return {};
}

}  // namespace

std::string RecusaValorLista(ListaTextos ListasReferencia::*lista, std::string_view valor) {
    int coluna = 0;
    for (const InclusaoLista& inclusao : InclusoesLista()) {
        // A list that no InclusaoLista names keeps column 0, and so has no width limit.
        if (inclusao.lista == lista) coluna = inclusao.coluna;
    }
    return Recusa(valor, "O valor", coluna);
}

std::string RecusaValorLista(const InclusaoLista& inclusao, std::string_view valor) {
    return Recusa(valor, "O valor", inclusao.coluna);
}

std::string RecusaNomeRelacionado(std::string_view nome) {
    return Recusa(nome, "O nome", kColunaPais);
}

std::string RecusaEntradaLista(ListaTextos ListasReferencia::*lista, std::string_view entrada) {
    // The country and UF lists have their column given here, without the lookup in InclusoesLista.
    if (lista == &ListasReferencia::ListaPaises) return Recusa(entrada, "O valor", kColunaPais);
    if (lista == &ListasReferencia::ListaUf) return Recusa(entrada, "O valor", kColunaUf);
    return RecusaValorLista(lista, entrada);
}

std::string RecusaRelacao(std::string_view relacao,
                          const std::function<bool(std::string_view)>& ehPais) {
    const std::size_t separador = relacao.find(kSeparadorRelacao);
    if (separador == std::string_view::npos) {
        return std::string("O relacionamento não tem o nome oficial do país."_cp);
    }
    // In "Holanda <--> Suécia" the separator is found at 7 and what follows it is the official
    // name. Searching that rest again catches a second separator.
    const std::string_view oficial = relacao.substr(separador + kSeparadorRelacao.size());
    if (oficial.find(kSeparadorRelacao) != std::string_view::npos) {
        return std::string(
            "O relacionamento tem mais de um \" <--> \": só pode relacionar um nome a um nome "
            "oficial."_cp);
    }
    if (std::string motivo = RecusaNomeRelacionado(relacao.substr(0, separador)); !motivo.empty()) {
        return motivo;
    }
    if (EhVazioAparado(oficial)) {
        return std::string("O relacionamento não tem o nome oficial do país."_cp);
    }
    // Looked up trimmed, so blanks around the official name do not make it unknown.
    if (!ehPais(Apara(oficial))) {
        std::string motivo("O nome oficial \"");
        motivo.append(Apara(oficial));
        motivo.append("\" não está na lista de países."_cp);
        return motivo;
    }
    return {};
}

std::optional<std::string> VarianteNaLista(const ListaTextos& lista, std::string_view valor) {
    // A value the list already has, compared trimmed, is no variant.
    if (lista.ContemAparado(Apara(valor))) return std::nullopt;
    const std::string procurado = NormalizaParaSugestao(valor);
    // Without this, a value that normalises to nothing would match the first entry that does too.
    if (procurado.empty()) return std::nullopt;
    std::string normalizada;
    for (std::size_t i = 0; i < lista.Tamanho(); ++i) {
        NormalizaParaSugestao(lista.Entrada(i), normalizada);
        if (normalizada == procurado) return std::string(Apara(lista.Entrada(i)));
    }
    return std::nullopt;
}

}  // namespace quenvara
