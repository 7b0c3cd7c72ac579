/*
 * Turns a change of the watched file into one call of revalida_, put off while the user or the
 * session is busy. The watcher's signal sets pendente_ and calls Tenta, which either drops the
 * change, runs the revalidation or starts the timer that calls it again.
 */
#include "app/RevalidacaoAutomatica.h"

#include <QApplication>
#include <utility>

#include "desktop/CaixaAberta.h"
#include "desktop/TextoQt.h"

namespace quenvara {

RevalidacaoAutomatica::RevalidacaoAutomatica(const Sessao& sessao, std::function<void()> revalida,
                                             QObject* pai)
    : QObject(pai), sessao_(sessao), revalida_(std::move(revalida)) {
    // Single shot: Tenta starts it again each time it still finds the program busy.
    espera_.setSingleShot(true);
    espera_.setInterval(kIntervaloEsperaMs);
    connect(&espera_, &QTimer::timeout, this, &RevalidacaoAutomatica::Tenta);
    connect(&vigia_, &VigiaArquivo::Alterado, this, [this] {
        pendente_ = true;
        Tenta();
    });
}

void RevalidacaoAutomatica::Acompanha(const std::filesystem::path& arquivo) {
    pendente_ = false;
    espera_.stop();
    vigia_.Acompanha(arquivo.empty() ? QString() : QDeCaminho(arquivo));
}

bool RevalidacaoAutomatica::Ocupado() const {
    return sessao_.Carregando() || CaixaAberta::Quantas() > 0 ||
           QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr;
}

void RevalidacaoAutomatica::Tenta() {
    if (!pendente_) return;
    // The file as this program wrote it (its corrections saved) holds what the tables show.
    if (sessao_.ArquivoEhOGravado()) {
        pendente_ = false;
        return;
    }
    if (Ocupado()) {
        espera_.start();
        return;
    }
    // Cleared before the call, so that a change signalled while revalida_ runs stays pending
    // instead of being lost.
    pendente_ = false;
    revalida_();
}

}  // namespace quenvara
