/*
 * Repositions registered controls whenever the window is resized. The constructor records the
 * window's size at that moment as the designed one and installs an event filter, so the window
 * must already have that size; a resize event then recomputes positions from the stored
 * geometries.
 */
#include "desktop/Ancoragem.h"

#include <QEvent>
#include <cmath>

namespace quenvara {

namespace {

// Halves round away from zero: a share of 0.5 of 5 extra pixels moves the edge by 3.
int Parte(double fracao, int total) {
    return static_cast<int>(std::lround(fracao * total));
}

}  // namespace

QRect LugarAncorado(const QRect& projetado, const Bordas& bordas, const QSize& crescimento) {
    const int esquerda = projetado.left() + Parte(bordas.esquerda, crescimento.width());
    const int topo = projetado.top() + Parte(bordas.topo, crescimento.height());
    const int direita = projetado.right() + Parte(bordas.direita, crescimento.width());
    const int base = projetado.bottom() + Parte(bordas.base, crescimento.height());
    return QRect(QPoint(esquerda, topo), QPoint(direita, base));
}

Ancoragem::Ancoragem(QWidget* janela)
    : QObject(janela), janela_(janela), projetada_(janela->size()) {
    janela->installEventFilter(this);
}

void Ancoragem::Ancora(QWidget* controle, Bordas bordas) {
    controles_.push_back({controle, controle->geometry(), bordas});
}

void Ancoragem::Aplica() {
    const QSize crescimento = janela_->size() - projetada_;
    for (const Controle& c : controles_) {
        const QRect lugar = LugarAncorado(c.projetado, c.bordas, crescimento);
        // Only the position is set, because the control's size may have changed since it was
        // registered.
        if (c.bordas.esquerda == c.bordas.direita && c.bordas.topo == c.bordas.base) {
            c.controle->move(lugar.topLeft());
        } else {
            c.controle->setGeometry(lugar);
        }
    }
    if (depois_) depois_();
}

bool Ancoragem::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == janela_ && evento->type() == QEvent::Resize) Aplica();
    return QObject::eventFilter(alvo, evento);
}

}  // namespace quenvara
