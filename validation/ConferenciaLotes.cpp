#include "validation/ConferenciaLotes.h"

#include <algorithm>
#include <system_error>

namespace quenvara {

ConferenciaLotes::ConferenciaLotes(DivisorLotes& divisor, Conferencia doChamador,
                                   Conferencia doAjudante, std::size_t qtdLotes)
    : divisor_(divisor), doChamador_(std::move(doChamador)), doAjudante_(std::move(doAjudante)) {
    // Two at least: one being taken while the next is filled.
    for (std::size_t i = 0; i < std::max<std::size_t>(qtdLotes, 2); ++i) {
        lotes_.push_back(std::make_unique<LoteLinhas>());
    }
    conferido_.assign(lotes_.size(), 0);
    if (doAjudante_) {
        try {
            ajudante_ = std::thread([this] { Ajuda(); });
        } catch (const std::system_error&) {
            // No thread to spare: the calling thread does it all.
        }
    }
}

ConferenciaLotes::~ConferenciaLotes() {
    if (!ajudante_.joinable()) return;
    {
        std::lock_guard trava(mutex_);
        parar_ = true;
    }
    mudou_.notify_all();
    ajudante_.join();
}

bool ConferenciaLotes::PodePreencher() const {
    return !preenchendo_ && !fimLido_ && iniciados_ - liberados_ < lotes_.size();
}

void ConferenciaLotes::Trabalha(std::unique_lock<std::mutex>& trava, const Conferencia& confere) {
    const std::size_t lugar = iniciados_ % lotes_.size();
    ++iniciados_;
    preenchendo_ = true;
    conferido_[lugar] = 0;
    LoteLinhas& lote = *lotes_[lugar];
    // Neither side touches this batch until it is counted as checked; the splitter is this
    // thread's until `preenchendo_` is cleared.
    trava.unlock();
    try {
        divisor_.Preenche(lote);
    } catch (...) {
        // Preenche keeps its failures in the batch; anything else ends the reading here.
        lote.falha = std::current_exception();
        lote.ultimo = true;
    }
    trava.lock();
    preenchendo_ = false;
    if (lote.ultimo) fimLido_ = true;
    trava.unlock();
    mudou_.notify_all();
    try {
        confere(lote);
    } catch (...) {
        lote.falhaConferencia = std::current_exception();
    }
    trava.lock();
    conferido_[lugar] = 1;
    mudou_.notify_all();
}

void ConferenciaLotes::Ajuda() {
    std::unique_lock trava(mutex_);
    for (;;) {
        mudou_.wait(trava, [this] { return parar_ || PodePreencher(); });
        if (parar_) return;
        Trabalha(trava, doAjudante_);
    }
}

const LoteLinhas& ConferenciaLotes::Proximo() {
    std::unique_lock trava(mutex_);
    liberados_ = entregues_;
    mudou_.notify_all();
    for (;;) {
        const std::size_t lugar = entregues_ % lotes_.size();
        if (entregues_ < iniciados_ && conferido_[lugar]) {
            ++entregues_;
            return *lotes_[lugar];
        }
        if (PodePreencher()) {
            Trabalha(trava, doChamador_);
        } else {
            mudou_.wait(trava);
        }
    }
}

}  // namespace quenvara
