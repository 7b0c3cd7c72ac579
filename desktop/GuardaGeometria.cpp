/*
 * Keeps a window's rectangle and maximized state in the settings under its name. The constructor
 * reads them, fits the rectangle to the present screens and then installs the object as the
 * window's event filter; from there each hide event leads to Grava, which writes both keys again.
 */
#include "desktop/GuardaGeometria.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <cstdint>

namespace quenvara {

namespace {

// Widened before multiplying, so that the product is computed in 64 bits; rectangles that do not
// meet count as 0.
std::int64_t Area(const QRect& retangulo) {
    return retangulo.isEmpty() ? 0
                               : static_cast<std::int64_t>(retangulo.width()) * retangulo.height();
}

}  // namespace

QRect TrazParaTela(const QRect& lugar, const QList<QRect>& telas) {
    if (telas.isEmpty()) return lugar;
    QRect tela = telas.front();
    std::int64_t maior = 0;
    for (const QRect& candidata : telas) {
        const std::int64_t comum = Area(candidata.intersected(lugar));
        // Strictly greater: on a tie the earlier screen stays, and with no overlap at all the
        // first one does.
        if (comum > maior) {
            maior = comum;
            tela = candidata;
        }
    }
    QRect ajustado(lugar.topLeft(), QSize(std::min(lugar.width(), tela.width()),
                                          std::min(lugar.height(), tela.height())));
    // The size was cut to the screen's first, so the upper limit is never below the lower one, as
    // std::clamp requires. QRect's right() is left + width - 1, hence the + 1: on a screen from 0
    // to 1919, a window 800 wide at 1500 moves to 1920 - 800 = 1120.
    ajustado.moveLeft(
        std::clamp(ajustado.left(), tela.left(), tela.right() + 1 - ajustado.width()));
    ajustado.moveTop(std::clamp(ajustado.top(), tela.top(), tela.bottom() + 1 - ajustado.height()));
    return ajustado;
}

QString GuardaGeometria::ChaveLugar(const QString& nome) {
    return QStringLiteral("Janelas/%1/Lugar").arg(nome);
}

QString GuardaGeometria::ChaveMaximizada(const QString& nome) {
    return QStringLiteral("Janelas/%1/Maximizada").arg(nome);
}

GuardaGeometria::GuardaGeometria(QWidget* janela, const QString& nome)
    : QObject(janela), janela_(janela), nome_(nome) {
    const QSettings configuracao;
    const QRect lugar = configuracao.value(ChaveLugar(nome)).toRect();
    // A key never written reads as a null rectangle, which is not valid.
    if (lugar.isValid()) {
        QList<QRect> telas;
        for (const QScreen* tela : QGuiApplication::screens())
            telas.push_back(tela->availableGeometry());
        QRect ajustado = TrazParaTela(lugar, telas);
        ajustado.setSize(ajustado.size().expandedTo(janela->minimumSize()));
        janela->setGeometry(ajustado);
        if (configuracao.value(ChaveMaximizada(nome)).toBool()) {
            // Set after the geometry, so that the kept rectangle is the one the window returns to
            // when it leaves the maximized state.
            janela->setWindowState(janela->windowState() | Qt::WindowMaximized);
        }
        restaurou_ = true;
    }
    janela->installEventFilter(this);
}

void GuardaGeometria::Grava() const {
    QSettings configuracao;
    const bool maximizada = janela_->isMaximized();
    // The size it comes back to from maximized, which is the one worth keeping.
    const QRect lugar = maximizada ? janela_->normalGeometry() : janela_->geometry();
    // An invalid rectangle is not written, which leaves the last good one in the settings.
    if (lugar.isValid()) configuracao.setValue(ChaveLugar(nome_), lugar);
    configuracao.setValue(ChaveMaximizada(nome_), maximizada);
}

bool GuardaGeometria::eventFilter(QObject* alvo, QEvent* evento) {
    // A window is hidden when it closes as well.
    if (alvo == janela_ && evento->type() == QEvent::Hide) Grava();
    return QObject::eventFilter(alvo, evento);
}

}  // namespace quenvara
