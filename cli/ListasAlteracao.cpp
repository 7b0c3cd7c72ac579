#include "cli/ListasAlteracao.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/CodigosErro.h"
#include "base/Texto.h"
#include "cli/InteracaoTerminal.h"
#include "cli/Opcoes.h"
#include "cli/SessaoCli.h"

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

}  // namespace

int IncluirNaLista(const Opcoes& opcoes) {
    const InclusaoLista* inclusao = InclusaoDeNome(opcoes.posicionais[0]);
    if (inclusao == nullptr) {
        Aviso("Erro: lista desconhecida: " + opcoes.posicionais[0] +
              " (use Marcas, Especies, Modelos ou Calibres).");
        return kSaidaFalha;
    }
    const std::optional<std::string> valor = ValorCp1252(opcoes.posicionais[1]);
    if (!valor) return kSaidaFalha;
    if (EhVazioAparado(*valor)) {
        Aviso("Erro: o valor está em branco.");
        return kSaidaFalha;
    }

    SessaoCli sessao(opcoes);
    if (!sessao.ListasCarregadas()) return kSaidaFalha;
    const std::string nome(inclusao->nomeLista);
    // The list finds the value as the check of its field does: trimmed, byte for byte.
    if ((sessao->Listas().*inclusao->lista).ContemAparado(Apara(*valor))) {
        std::printf("A lista %s já tem \"%s\": nada foi incluído.\n", nome.c_str(),
                    opcoes.posicionais[1].c_str());
        return kSaidaSemErros;
    }
    sessao->AcrescentaNaLista(inclusao->lista, *valor);
    sessao->SalvaLista();
    std::printf("Incluído na lista %s: \"%s\".\n", nome.c_str(), opcoes.posicionais[1].c_str());
    return kSaidaSemErros;
}

int RelacionarPais(const Opcoes& opcoes) {
    const std::optional<std::string> usado = ValorCp1252(opcoes.posicionais[0]);
    const std::optional<std::string> oficial = ValorCp1252(opcoes.posicionais[1]);
    if (!usado || !oficial) return kSaidaFalha;
    if (EhVazioAparado(*usado)) {
        Aviso("Erro: o nome utilizado está em branco.");
        return kSaidaFalha;
    }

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
    sessao->AcrescentaRelacao(relacionamento);
    sessao->SalvaLista();
    std::printf("Relacionamento incluído: %s\n", TextoTerminal(relacionamento).c_str());
    return kSaidaSemErros;
}

}  // namespace quenvara::cli
