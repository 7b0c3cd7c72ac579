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
    ui->setupUi(this);
    setFixedSize(426, 218);
    move(390, 287);

    ui->Label1->setFont(FonteJanelaPixels(19));
    ui->Label1->setText(
        QDeCpComQuebras("Programa para Geração de \r\nArquivo de Importação no \r\nTavilo"_cp));
    // A font wider than the designed one widens the text's box about its centre.
    const int largura = ui->Label1->sizeHint().width();
    if (largura > ui->Label1->width()) {
        const QRect caixa = ui->Label1->geometry();
        ui->Label1->setGeometry(caixa.center().x() - largura / 2, caixa.y(), largura,
                                caixa.height());
    }
    DefineTexto(ui->Label3, QDeCp("Versão 2.0"_cp));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kIntervaloMs);
    connect(Timer1, &QTimer::timeout, this, &TelaAbertura::Timer1Timer);
}

TelaAbertura::~TelaAbertura() = default;

void TelaAbertura::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    FormShow();
}

void TelaAbertura::FormShow() {
    Timer1->start();
}

void TelaAbertura::Timer1Timer() {
    accept();
}

}  // namespace quenvara
