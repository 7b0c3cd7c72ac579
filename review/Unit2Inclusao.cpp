// The details window's actions: adding the shown brand, kind, model or calibre to its list, and
// relating the shown country name to an official one. Each ends in RefazValidacao.
#include <QDialog>

#include "desktop/CaixaMensagem.h"
#include "desktop/GuardaErros.h"
#include "review/Unit2.h"
#include "review/Unit3.h"

namespace quenvara {

namespace {

constexpr std::string_view kFimPergunta = "'?";

}  // namespace

void TForm2::RefazValidacao(std::string_view mensagem) {
    sessao_.SalvaLista();
    hide();
    CaixaMensagem::Mensagem(principal_, mensagem);
    // Ends this window's modal showing once the calling handler returns.
    reject();
    // The main window hears of the new results and shows them.
    sessao_.Revalida();
}

void TForm2::IncluiNaLista(CorrecaoErro correcao) {
    ProtegeErros(this, [&] {
        const InclusaoLista& inclusao = *InclusaoDaCorrecao(correcao);
        const std::string valor = valores_[static_cast<std::size_t>(inclusao.coluna)];
        std::string pergunta(inclusao.pergunta);
        pergunta += valor;
        pergunta += kFimPergunta;
        if (!CaixaMensagem::Pergunta(this, inclusao.legenda, pergunta)) return;
        sessao_.AcrescentaNaLista(inclusao.lista, valor);
        RefazValidacao(inclusao.sucesso);
    });
}

void TForm2::BT_Adiciona_MarcaClick() {
    IncluiNaLista(CorrecaoErro::IncluiMarca);
}

void TForm2::BT_Adiciona_EspecieClick() {
    IncluiNaLista(CorrecaoErro::IncluiEspecie);
}

void TForm2::BT_Adiciona_ModeloClick() {
    IncluiNaLista(CorrecaoErro::IncluiModelo);
}

void TForm2::BT_Adiciona_CalibreClick() {
    IncluiNaLista(CorrecaoErro::IncluiCalibre);
}

void TForm2::BT_Rel_PaisClick() {
    ProtegeErros(this, [&] {
        if (!relacao_) return;
        relacao_->Prepara(valores_[kColunaPais]);
        if (relacao_->exec() != QDialog::Accepted || relacao_->Relacionamento.empty()) return;
        sessao_.AcrescentaRelacao(relacao_->Relacionamento);
        RefazValidacao(kSucessoRelacionamento);
    });
}

}  // namespace quenvara
