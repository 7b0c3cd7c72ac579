#include "validation/LotesLinhas.h"

#include <algorithm>

namespace quenvara {

// A field's size is kept in a byte.
static_assert(*std::max_element(kLarguraCampo.begin(), kLarguraCampo.end()) <= 255);

void LoteLinhas::Limpa(const DivisorCampos& divisor) {
    if (espacoLinha_ != divisor.TamanhoEspaco()) {
        espacoLinha_ = divisor.TamanhoEspaco();
        texto_.resize(kLinhasPorLote * espacoLinha_);
        tamanhos_.resize(kLinhasPorLote * kCamposLinha);
        for (std::size_t i = 0; i < kCamposLinha; ++i)
            inicio_[i] = divisor.InicioCampo(i);
    }
    linhas_.clear();
    falha = nullptr;
    ultimo = false;
}

void LoteLinhas::Acrescenta(const Linha& linha, const DivisorCampos& divisor) {
    std::uint8_t* tamanhos = tamanhos_.data() + linhas_.size() * kCamposLinha;
    linhas_.push_back(linha);
    if (linha.qtdCampos < kCamposLinha) return;  // a short line is only counted
    for (std::size_t i = 0; i < kCamposLinha; ++i)
        tamanhos[i] = static_cast<std::uint8_t>(divisor.Campo(i).size());
}

void LoteLinhas::Campos(std::size_t indice, CamposLinha& campos) const {
    const char* espaco = texto_.data() + indice * espacoLinha_;
    const std::uint8_t* tamanhos = tamanhos_.data() + indice * kCamposLinha;
    for (std::size_t i = 0; i < kCamposLinha; ++i)
        campos.campo[i] = std::string_view(espaco + inicio_[i], tamanhos[i]);
    campos.temApostrofo = linhas_[indice].temApostrofo;
}

DivisorLotes::DivisorLotes(Arquivo& arquivo) : leitor_(arquivo), divisor_(kLargurasLinha) {}

void DivisorLotes::Preenche(LoteLinhas& lote) {
    lote.Limpa(divisor_);
    try {
        while (!lote.Cheio()) {
            if (!leitor_.ProximaLinha()) {
                lote.ultimo = true;
                return;
            }
            divisor_.Inicia(lote.EspacoProximaLinha());
            for (std::string_view pedaco = leitor_.Pedaco(); !pedaco.empty();
                 pedaco = leitor_.Pedaco()) {
                divisor_.Alimenta(pedaco);
                if (divisor_.Concluido()) break;
            }
            leitor_.PulaResto();
            divisor_.Termina();
            lote.Acrescenta(
                {++linhasLidas_, leitor_.BytesLidos(),
                 static_cast<std::uint32_t>(divisor_.QtdCampos()), divisor_.TemApostrofo()},
                divisor_);
        }
    } catch (...) {
        lote.falha = std::current_exception();
        lote.ultimo = true;
    }
}

LeituraAntecipada::LeituraAntecipada(DivisorLotes& divisor, std::size_t qtdLotes)
    : divisor_(divisor) {
    // Two at least: one being filled while the other is checked.
    for (std::size_t i = 0; i < std::max<std::size_t>(qtdLotes, 2); ++i) {
        lotes_.push_back(std::make_unique<LoteLinhas>());
    }
    leitor_ = std::thread([this] { Le(); });
}

LeituraAntecipada::~LeituraAntecipada() {
    {
        std::lock_guard trava(mutex_);
        parar_ = true;
    }
    mudou_.notify_all();
    leitor_.join();
}

void LeituraAntecipada::Le() {
    for (;;) {
        LoteLinhas* lote;
        {
            std::unique_lock trava(mutex_);
            mudou_.wait(trava, [&] { return parar_ || preenchidos_ - liberados_ < lotes_.size(); });
            if (parar_) return;
            lote = lotes_[preenchidos_ % lotes_.size()].get();
        }
        // Neither side touches this batch until it is counted as filled.
        divisor_.Preenche(*lote);
        {
            std::lock_guard trava(mutex_);
            ++preenchidos_;
        }
        mudou_.notify_all();
        if (lote->ultimo) return;
    }
}

const LoteLinhas& LeituraAntecipada::Proximo() {
    std::unique_lock trava(mutex_);
    liberados_ = entregues_;
    mudou_.notify_all();
    mudou_.wait(trava, [&] { return preenchidos_ > entregues_; });
    return *lotes_[entregues_++ % lotes_.size()];
}

}  // namespace quenvara
