#include "desktop/CaixaMensagem.h"

#include <utility>

#include "desktop/CaixaAberta.h"
#include "desktop/TextoQt.h"

namespace quenvara::CaixaMensagem {

namespace {

Resposta& RespostaAtual() {
    static Resposta resposta;
    return resposta;
}

QMessageBox::StandardButton Mostra(QWidget* pai, QMessageBox::Icon icone, std::string_view legenda,
                                   std::string_view texto, QMessageBox::StandardButtons botoes,
                                   QMessageBox::StandardButton padrao) {
    const CaixaAberta aberta;
    QMessageBox caixa(icone, QDeCp(legenda), QDeCpComQuebras(texto), botoes, pai);
    caixa.setTextFormat(Qt::PlainText);
    caixa.setDefaultButton(padrao);
    if (const Resposta& resposta = RespostaAtual()) {
        return resposta({caixa.windowTitle(), caixa.text(), caixa.icon(), caixa.standardButtons()});
    }
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

}  // namespace

void Mensagem(QWidget* pai, std::string_view texto) {
    Mostra(pai, QMessageBox::NoIcon, kTituloAplicacao, texto, QMessageBox::Ok, QMessageBox::Ok);
}

bool Pergunta(QWidget* pai, std::string_view legenda, std::string_view texto) {
    return Mostra(pai, QMessageBox::NoIcon, legenda, texto, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes) == QMessageBox::Yes;
}

void Erro(QWidget* pai, std::string_view texto) {
    Mostra(pai, QMessageBox::Critical, kTituloAplicacao, texto, QMessageBox::Ok, QMessageBox::Ok);
}

void DefineResposta(Resposta resposta) {
    RespostaAtual() = std::move(resposta);
}

}  // namespace quenvara::CaixaMensagem
