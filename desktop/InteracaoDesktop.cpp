#include "desktop/InteracaoDesktop.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

#include "desktop/CaixaMensagem.h"
#include "desktop/Dialogos.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"

namespace quenvara {

QWidget* InteracaoDesktop::Pai() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return controles_.janela;
}

void InteracaoDesktop::MostraParcial() const {
    if (carregando_ && controles_.mostraParcial) controles_.mostraParcial();
}

void InteracaoDesktop::Mensagem(std::string_view texto) {
    MostraParcial();
    CaixaMensagem::Mensagem(Pai(), texto);
}

bool InteracaoDesktop::Pergunta(std::string_view legenda, std::string_view texto) {
    MostraParcial();
    return CaixaMensagem::Pergunta(Pai(), legenda, texto);
}

void InteracaoDesktop::InicioCarga(std::string_view rotulo) {
    carregando_ = true;
    if (!controles_.paginas) return;
    if (trazAbrir_) controles_.paginas->setCurrentIndex(0);
    controles_.rotulo->setText(QDeCp(rotulo));
    controles_.rotulo->show();
    controles_.barra->show();
    DefineEstado(0, 0);
    Repinta();
}

// The gauge and the count always hold the last progress given, so that a box that comes up
// (a question about a line, a message) shows that state; they are painted together, with the
// window, at most every kIntervaloRepinturaMs. A progress bar repaints itself at once when its
// value changes: held back here, or the gauge would run ahead of the count on the screen.
void InteracaoDesktop::ProgressoCarga(int percentual, std::int64_t qtdRegistros) {
    if (!controles_.barra) return;
    DefineEstado(percentual, qtdRegistros);
    if (relogio_.isValid() && relogio_.elapsed() < kIntervaloRepinturaMs) return;
    Repinta();
}

void InteracaoDesktop::DefineEstado(int percentual, std::int64_t qtdRegistros) {
    if (controles_.barra->value() != percentual) {
        const bool pinta = controles_.barra->updatesEnabled();
        controles_.barra->setUpdatesEnabled(false);
        controles_.barra->setValue(percentual);
        controles_.barra->setUpdatesEnabled(pinta);
    }
    if (controles_.contagem) DefineTexto(controles_.contagem, QString::number(qtdRegistros));
}

void InteracaoDesktop::FimCarga() {
    carregando_ = false;
    if (!controles_.rotulo) return;
    controles_.rotulo->hide();
    controles_.barra->hide();
}

std::optional<std::filesystem::path> InteracaoDesktop::EscolhePasta(std::string_view instrucao) {
    const std::optional<QString> pasta = Dialogos::EscolhePasta(Pai(), QDeCpComQuebras(instrucao));
    if (!pasta) return std::nullopt;
    return CaminhoDeQ(*pasta);
}

void InteracaoDesktop::Repinta() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    relogio_.restart();
}

}  // namespace quenvara
