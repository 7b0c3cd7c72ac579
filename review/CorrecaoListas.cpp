#include "review/CorrecaoListas.h"

#include <QDialog>
#include <string>

#include "desktop/CaixaMensagem.h"
#include "review/Unit3.h"
#include "session/ValoresLista.h"

namespace quenvara::CorrecaoListas {

namespace {

constexpr std::string_view kFimPergunta = "'?";

}  // namespace

void RefazValidacao(Sessao& sessao, QWidget* principal, std::string_view mensagem,
                    QDialog* janela) {
    sessao.SalvaLista();
    if (janela) janela->hide();
    CaixaMensagem::Mensagem(principal, mensagem);
    // Ends the window's modal showing once the calling handler returns.
    if (janela) janela->reject();
    // The main window hears of the new results and shows them.
    sessao.Revalida();
}

bool IncluiNaLista(Sessao& sessao, const InclusaoLista& inclusao, std::string_view valor,
                   QWidget* pai, QWidget* principal, QDialog* janela) {
    if (const std::string motivo = RecusaValorLista(inclusao, valor); !motivo.empty()) {
        CaixaMensagem::Mensagem(pai, motivo);
        return false;
    }
    std::string pergunta(inclusao.pergunta);
    pergunta += valor;
    pergunta += kFimPergunta;
    if (!CaixaMensagem::Pergunta(pai, inclusao.legenda, pergunta)) return false;
    sessao.AcrescentaNaLista(inclusao.lista, std::string(valor));
    RefazValidacao(sessao, principal, inclusao.sucesso, janela);
    return true;
}

bool RelacionaPais(Sessao& sessao, TForm3& relacao, std::string_view nome, QWidget* principal,
                   QDialog* janela) {
    if (const std::string motivo = RecusaNomeRelacionado(nome); !motivo.empty()) {
        CaixaMensagem::Mensagem(janela ? janela : principal, motivo);
        return false;
    }
    relacao.Prepara(nome);
    if (relacao.exec() != QDialog::Accepted || relacao.Relacionamento.empty()) return false;
    sessao.AcrescentaRelacao(relacao.Relacionamento);
    RefazValidacao(sessao, principal, kSucessoRelacionamento, janela);
    return true;
}

}  // namespace quenvara::CorrecaoListas
