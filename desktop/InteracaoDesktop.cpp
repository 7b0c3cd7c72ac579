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

void InteracaoDesktop::Mensagem(std::string_view texto) {
    CaixaMensagem::Mensagem(Pai(), texto);
}

bool InteracaoDesktop::Pergunta(std::string_view legenda, std::string_view texto) {
    return CaixaMensagem::Pergunta(Pai(), legenda, texto);
}

void InteracaoDesktop::InicioCarga(std::string_view rotulo) {
    if (!controles_.paginas) return;
    if (trazAbrir_) controles_.paginas->setCurrentIndex(0);
    controles_.rotulo->setText(QDeCp(rotulo));
    controles_.barra->setValue(0);
    controles_.rotulo->show();
    controles_.barra->show();
    qtdRegistros_ = -1;
    Repinta();
}

void InteracaoDesktop::ProgressoCarga(int percentual, std::int64_t qtdRegistros) {
    if (!controles_.barra) return;
    controles_.barra->setValue(percentual);
    qtdRegistros_ = qtdRegistros;
    if (relogio_.isValid() && relogio_.elapsed() < kIntervaloRepinturaMs) return;
    DefineTexto(controles_.contagem, QString::number(qtdRegistros));
    Repinta();
}

void InteracaoDesktop::FimCarga() {
    if (!controles_.rotulo) return;
    if (qtdRegistros_ >= 0) DefineTexto(controles_.contagem, QString::number(qtdRegistros_));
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
