#include "session/ValoresLista.h"

#include "base/Campos.h"
#include "base/Texto.h"
#include "summary/NormalizacaoSugestao.h"

namespace quenvara {

namespace {

// The reason common to values and names; `oQue` names the thing ("O valor", "O nome") and
// `coluna` the record field it is matched against (0: none).
std::string Recusa(std::string_view valor, std::string_view oQue, int coluna) {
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

std::optional<std::string> VarianteNaLista(const ListaTextos& lista, std::string_view valor) {
    if (lista.ContemAparado(Apara(valor))) return std::nullopt;
    const std::string procurado = NormalizaParaSugestao(valor);
    if (procurado.empty()) return std::nullopt;
    std::string normalizada;
    for (std::size_t i = 0; i < lista.Tamanho(); ++i) {
        NormalizaParaSugestao(lista.Entrada(i), normalizada);
        if (normalizada == procurado) return std::string(Apara(lista.Entrada(i)));
    }
    return std::nullopt;
}

}  // namespace quenvara
