#include "review/CorrecaoListas.h"

#include <QDialog>
#include <optional>
#include <string>

#include "desktop/CaixaMensagem.h"
#include "review/DialogoRelacaoPais.h"
#include "review/TextosCorrecao.h"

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
    const TextosCorrecao& textos = TextosDaCorrecao(inclusao.correcao);
    std::string pergunta(textos.pergunta);
    pergunta += valor;
    pergunta += kFimPergunta;
    if (!CaixaMensagem::Pergunta(pai, textos.legenda, pergunta)) return false;
    sessao.AcrescentaNaLista(inclusao.lista, std::string(valor));
    RefazValidacao(sessao, principal, textos.sucesso, janela);
    return true;
}

bool RelacionaPais(Sessao& sessao, DialogoRelacaoPais& relacao, std::string_view nome,
                   QWidget* principal, QDialog* janela) {
    const std::optional<std::string> relacionamento = relacao.PedeRelacao(nome);
    if (!relacionamento) return false;
    sessao.AcrescentaRelacao(*relacionamento);
    RefazValidacao(sessao, principal, TextosDaCorrecao(CorrecaoErro::RelacionaPais).sucesso,
                   janela);
    return true;
}

}  // namespace quenvara::CorrecaoListas
