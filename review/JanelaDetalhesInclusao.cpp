// The details window's actions: adding the shown brand, kind, model or calibre to its list, and
// relating the shown country name to an official one. Each ends in RefazValidacao; the
// sequences are those of review/CorrecaoListas.h, which the summary page offers too.
#include <QDialog>

#include "desktop/GuardaErros.h"
#include "review/CorrecaoListas.h"
#include "review/DialogoRelacaoPais.h"
#include "review/JanelaDetalhes.h"

namespace quenvara {

void JanelaDetalhes::RefazValidacao(std::string_view mensagem) {
    CorrecaoListas::RefazValidacao(sessao_, principal_, mensagem, this);
}

void JanelaDetalhes::IncluiNaLista(CorrecaoErro correcao) {
    ProtegeErros(this, [&] {
        const InclusaoLista& inclusao = *InclusaoDaCorrecao(correcao);
        const std::string valor = valores_[static_cast<std::size_t>(inclusao.coluna)];
        CorrecaoListas::IncluiNaLista(sessao_, inclusao, valor, this, principal_, this);
    });
}

void JanelaDetalhes::RelacionaPais() {
    ProtegeErros(this, [&] {
        if (!relacao_) return;
        CorrecaoListas::RelacionaPais(sessao_, *relacao_, valores_[kColunaPais], principal_, this);
    });
}

void JanelaDetalhes::BotaoCorrecaoClick(CorrecaoErro correcao) {
    if (correcao == CorrecaoErro::RelacionaPais) {
        RelacionaPais();
    } else {
        IncluiNaLista(correcao);
    }
}

}  // namespace quenvara
