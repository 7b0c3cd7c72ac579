// Every message box of the program goes through here: plain messages, Yes/No questions and the
// error box, each with its exact caption, buttons and icon. A test may take the place of the
// user: while an answer hook is set, each box is handed to it instead of being shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <string_view>

class QWidget;

namespace quenvara {

// Caption of the plain messages and of the error box: the application title.
inline constexpr std::string_view kTituloAplicacao = "Quenvara";

// What a box shows, as the user would see it.
struct CaixaMostrada {
    QString legenda;
    QString texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons botoes;
};

namespace CaixaMensagem {

// A plain message: caption "Quenvara", one OK button, no icon. Texts are cp1252; a carriage
// return starts a new line.
void Mensagem(QWidget* pai, std::string_view texto);

// A question with its own caption, Yes and No buttons and no icon; true when the answer is Yes.
bool Pergunta(QWidget* pai, std::string_view legenda, std::string_view texto);

// A question that may also be called off: its own caption, Yes, No and Cancel buttons, no
// icon. Closing the box calls it off.
enum class RespostaTresVias { Sim, Nao, Cancelar };
RespostaTresVias PerguntaComCancelar(QWidget* pai, std::string_view legenda,
                                     std::string_view texto);

// The error box: caption "Quenvara", the error icon, one OK button, the text as given.
void Erro(QWidget* pai, std::string_view texto);

// Widens a box to what its caption needs, so that the window system shows the caption whole
// above a short text ("Quenvara" above "Arquivo inexistente." was cut to "Que…ara").
void GaranteLarguraDaLegenda(QMessageBox& caixa);

// The hook answers a box in the user's place and returns the button "pressed". An empty hook
// lets the boxes be shown again.
using Resposta = std::function<QMessageBox::StandardButton(const CaixaMostrada&)>;
void DefineResposta(Resposta resposta);

}  // namespace CaixaMensagem

}  // namespace quenvara
