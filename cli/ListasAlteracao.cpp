#include "cli/ListasAlteracao.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"
#include "session/ValoresLista.h"

namespace quenvara::cli {

namespace {

// A value given on the command line (UTF-8) as the lists hold it (cp1252), or nothing when it
// has a character the lists cannot hold.
std::optional<std::string> ValorCp1252(const std::string& utf8) {
    std::string valor = Utf8ParaCp1252(utf8);
    if (Cp1252ParaUtf8(valor) != utf8) {
        Aviso("Erro: \"" + utf8 + "\" tem caracteres que as listas não guardam.");
        return std::nullopt;
    }
    return valor;
}

const InclusaoLista* InclusaoDeNome(std::string_view nome) {
    for (const InclusaoLista& inclusao : InclusoesLista()) {
        if (IguaisIgnorandoCaixa(inclusao.nomeLista, nome)) return &inclusao;
    }
    return nullptr;
}

// The official name that the last line of `relacoes` relating `usado` (trimmed, byte for byte,
// as the loading compares) gives it, trimmed; nothing when no line relates it.
std::optional<std::string_view> RelacaoVigente(const ListaTextos& relacoes,
                                               std::string_view usado) {
    std::optional<std::string_view> oficial;
    for (std::size_t i = 0; i < relacoes.Tamanho(); ++i) {
        const std::string_view linha = relacoes.Entrada(i);
        const std::size_t separador = linha.find(kSeparadorRelacao);
        if (separador == std::string_view::npos || Apara(linha.substr(0, separador)) != usado) {
            continue;
        }
        oficial = Apara(linha.substr(separador + kSeparadorRelacao.size()));
    }
    return oficial;
}

// Says why the value is refused; false when it is not.
bool Recusado(const std::string& motivo) {
    if (motivo.empty()) return false;
    Aviso("Erro: " + TextoTerminal(motivo));
    return true;
}

}  // namespace

int IncluirNaLista(const Opcoes& opcoes) {
    const InclusaoLista* inclusao = InclusaoDeNome(opcoes.posicionais[0]);
    if (inclusao == nullptr) {
        Aviso("Erro: lista desconhecida: " + opcoes.posicionais[0] +
              " (use Marcas, Especies, Modelos ou Calibres).");
        return kSaidaFalha;
    }
    const std::optional<std::string> valor = ValorCp1252(opcoes.posicionais[1]);
    if (!valor || Recusado(RecusaValorLista(*inclusao, *valor))) return kSaidaFalha;

    SessaoCli sessao(opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    const std::string nome(inclusao->nomeLista);
    const ListaTextos& lista = sessao->Listas().*inclusao->lista;
    // The list finds the value as the check of its field does: trimmed, byte for byte.
    if (lista.ContemAparado(Apara(*valor))) {
        std::printf("A lista %s já tem \"%s\": nada foi incluído.\n", nome.c_str(),
                    opcoes.posicionais[1].c_str());
        return kSaidaSemErros;
    }
    // As the details window warns: the list has it, written otherwise; what is wrong is the
    // record file.
    if (const std::optional<std::string> entrada = VarianteNaLista(lista, *valor);
        entrada && !opcoes.Tem(kOpcaoVariante)) {
        Aviso("Erro: a lista " + nome + " já tem \"" + TextoTerminal(*entrada) +
              "\", que só difere de \"" + opcoes.posicionais[1] +
              "\" em maiúsculas, acentos ou espaços: corrija o arquivo de vendas, ou use "
              "--variante para incluir assim mesmo.");
        return kSaidaFalha;
    }
    sessao->AcrescentaNaLista(inclusao->lista, *valor);
    sessao.SalvaLista();
    std::printf("Incluído na lista %s: \"%s\".\n", nome.c_str(), opcoes.posicionais[1].c_str());
    return kSaidaSemErros;
}

int RelacionarPais(const Opcoes& opcoes) {
    const std::optional<std::string> usado = ValorCp1252(opcoes.posicionais[0]);
    const std::optional<std::string> oficial = ValorCp1252(opcoes.posicionais[1]);
    if (!usado || !oficial || Recusado(RecusaNomeRelacionado(*usado))) return kSaidaFalha;

    SessaoCli sessao(opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    // As in the relation dialog, the official name is one of the country list's entries.
    const ListaTextos& paises = sessao->Listas().ListaPaises;
    const std::int64_t posicao = paises.Busca(*oficial);
    if (posicao < 0) {
        Aviso("Erro: \"" + opcoes.posicionais[1] + "\" não está na lista de países.");
        return kSaidaFalha;
    }
    std::string relacionamento(Apara(*usado));
    relacionamento += kSeparadorRelacao;
    relacionamento += paises.Entrada(static_cast<std::size_t>(posicao));
    // As incluir with a value the list has: the relation the loading would find for the name
    // (the last line that relates it) is this one already.
    if (RelacaoVigente(sessao->Listas().ListaPRelacionados, Apara(*usado)) ==
        Apara(paises.Entrada(static_cast<std::size_t>(posicao)))) {
        std::printf("A lista de relacionamentos já tem \"%s\": nada foi incluído.\n",
                    TextoTerminal(relacionamento).c_str());
        return kSaidaSemErros;
    }
    sessao->AcrescentaRelacao(relacionamento);
    sessao.SalvaLista();
    std::printf("Relacionamento incluído: %s\n", TextoTerminal(relacionamento).c_str());
    return kSaidaSemErros;
}

}  // namespace quenvara::cli
