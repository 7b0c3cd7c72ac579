/*
 * Shows a fixed-size, borderless window that closes by itself. Mostra blocks in exec; showing the
 * window starts the timer through showEvent and FormShow, and its timeout accepts the dialog,
 * which lets exec return.
 */
#include "app/TelaAbertura.h"

#include <QFont>
#include <QShowEvent>
#include <QTimer>

#include "base/Texto.h"
#include "desktop/Fontes.h"
#include "desktop/Rotulos.h"
#include "desktop/TextoQt.h"
#include "resources/Recursos.h"
#include "ui_Unit4.h"

namespace quenvara {

TelaAbertura::TelaAbertura(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), ui(std::make_unique<Ui::TForm4>()) {
    CarregaRecursos();
    setFont(FonteJanelaPixels(11));
    // Creates the controls, so it must come before Nome() and Versao() are used.
    ui->setupUi(this);
    setFixedSize(426, 218);
    move(390, 287);

    Nome()->setFont(FonteJanelaPixels(19));
    Nome()->setText(
        QDeCpComQuebras("Programa para Geração de \r\nArquivo de Importação no \r\nTavilo"_cp));
    // A font wider than the designed one widens the text's box about its centre.
    const int largura = Nome()->sizeHint().width();
    if (largura > Nome()->width()) {
        const QRect caixa = Nome()->geometry();
        // With a box at x 100, 200 wide, the centre is 199; a text 240 wide moves it to x 79.
        Nome()->setGeometry(caixa.center().x() - largura / 2, caixa.y(), largura, caixa.height());
    }
    DefineTexto(Versao(), QDeCp("Versão 2.0"_cp));

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(kIntervaloMs);
    connect(timer1_, &QTimer::timeout, this, &TelaAbertura::Timer1Timer);
}

TelaAbertura::~TelaAbertura() = default;

void TelaAbertura::Mostra() {
    exec();
}

void TelaAbertura::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    FormShow();
}

void TelaAbertura::FormShow() {
    // The time counts from the showing, not from the creation; a new showing starts it afresh.
    timer1_->start();
}

void TelaAbertura::Timer1Timer() {
    accept();
}

}  // namespace quenvara
