/*
 * Reduces hints to one line and shows them in red labels, one per row, all created hidden and
 * owned by the group box. Mostra stores the whole reason as the label's tooltip, and
 * ColocaEncurtado later cuts the visible text from that tooltip. Esconde empties the tooltip too,
 * so an old reason cannot come back.
 */
#include "review/MotivosDetalhe.h"

#include <QLabel>
#include <algorithm>

#include "desktop/Cores.h"
#include "desktop/TextoQt.h"

namespace quenvara {

std::string TextoMotivo(std::string_view dica) {
    std::string texto;
    for (const char c : dica) {
        const char letra = c == '\r' || c == '\n' ? ' ' : c;
        // Skips leading and repeated blanks: "nas \rUF's" becomes "nas UF's", with one space.
        if (letra == ' ' && (texto.empty() || texto.back() == ' ')) continue;
        texto.push_back(letra);
    }
    while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
    return texto;
}

void ColocaEncurtado(QLabel* rotulo, int x, int y, int largura) {
    // Cut from the tooltip, not from the current text, so a wider `largura` on a later call brings
    // back what was elided.
    rotulo->setText(
        rotulo->fontMetrics().elidedText(rotulo->toolTip(), Qt::ElideRight, std::max(0, largura)));
    rotulo->adjustSize();
    // Never wider than given, whatever the label adds around its text.
    rotulo->setGeometry(x, y, std::min(rotulo->width(), std::max(0, largura)), rotulo->height());
}

MotivosDetalhe::MotivosDetalhe(QWidget* grupo) {
    for (int linha = 0; linha < kColunasRegistro; ++linha) {
        auto* rotulo = new QLabel(grupo);
        rotulo->setObjectName(QStringLiteral("Motivo%1").arg(linha));
        rotulo->setTextFormat(Qt::PlainText);
        DefineCorTexto(rotulo, kCorVermelho);
        rotulo->hide();
        rotulos_[static_cast<std::size_t>(linha)] = rotulo;
    }
}

void MotivosDetalhe::Esconde() {
    for (QLabel* rotulo : rotulos_) {
        rotulo->hide();
        rotulo->setToolTip(QString());
    }
}

void MotivosDetalhe::Mostra(int linha, std::string_view motivo) {
    QLabel* rotulo = Rotulo(linha);
    if (rotulo == nullptr) return;
    const QString texto = QDeCp(motivo);
    rotulo->setToolTip(texto);
    rotulo->setText(texto);
    rotulo->adjustSize();
    rotulo->show();
    rotulo->raise();
}

}  // namespace quenvara
