/*
 * Builds a message box, then either shows it or hands its contents to the answer hook. The public
 * functions differ in caption, buttons and icon, and pass through one helper that decodes the
 * text, widens the box and returns the button pressed. The hook is shared state that stays in
 * force until it is replaced.
 */
#include "desktop/CaixaMensagem.h"

#include <QGridLayout>
#include <QSpacerItem>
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
    // Counts the box as open until the function returns, by either path below.
    const CaixaAberta aberta;
    QMessageBox caixa(icone, QDeCp(legenda), QDeCpComQuebras(texto), botoes, pai);
    // Without this, Qt would guess the format, and a text holding something like markup could be
    // drawn as rich text.
    caixa.setTextFormat(Qt::PlainText);
    caixa.setDefaultButton(padrao);
    GaranteLarguraDaLegenda(caixa);
    // The hook receives the texts as decoded for the box, which is built but not shown.
    if (const Resposta& resposta = RespostaAtual()) {
        return resposta({caixa.windowTitle(), caixa.text(), caixa.icon(), caixa.standardButtons()});
    }
    return static_cast<QMessageBox::StandardButton>(caixa.exec());
}

}  // namespace

void GaranteLarguraDaLegenda(QMessageBox& caixa) {
    // The room is added through the box's own grid layout; with another kind of layout the box
    // keeps its width.
    auto* grade = qobject_cast<QGridLayout*>(caixa.layout());
    if (grade == nullptr) return;
    // The caption is drawn by the window system, in a bold face of about this size, beside its
    // buttons (minimise, close) and the window's icon.
    QFont fonte = caixa.font();
    fonte.setBold(true);
    constexpr int kBotoesDaMoldura = 120;
    // A quarter more than the measured caption, plus the frame's buttons: a caption 100 pixels
    // wide gives 125 + 120 = 245.
    const int largura =
        QFontMetrics(fonte).horizontalAdvance(caixa.windowTitle()) * 5 / 4 + kBotoesDaMoldura;
    // A spacer of no height, in a new row across all columns, forces the width without moving the
    // text or buttons.
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                   grade->rowCount(), 0, 1, grade->columnCount());
}

void Mensagem(QWidget* pai, std::string_view texto) {
    Mostra(pai, QMessageBox::NoIcon, kTituloAplicacao, texto, QMessageBox::Ok, QMessageBox::Ok);
}

bool Pergunta(QWidget* pai, std::string_view legenda, std::string_view texto) {
    return Mostra(pai, QMessageBox::NoIcon, legenda, texto, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes) == QMessageBox::Yes;
}

RespostaTresVias PerguntaComCancelar(QWidget* pai, std::string_view legenda,
                                     std::string_view texto) {
    switch (Mostra(pai, QMessageBox::NoIcon, legenda, texto,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return RespostaTresVias::Sim;
        case QMessageBox::No:
            return RespostaTresVias::Nao;
        // Whatever is neither Yes nor No calls the question off, including an unexpected button
        // from the hook.
        default:
            return RespostaTresVias::Cancelar;
    }
}

void Erro(QWidget* pai, std::string_view texto) {
    Mostra(pai, QMessageBox::Critical, kTituloAplicacao, texto, QMessageBox::Ok, QMessageBox::Ok);
}

void DefineResposta(Resposta resposta) {
    RespostaAtual() = std::move(resposta);
}

}  // namespace quenvara::CaixaMensagem
