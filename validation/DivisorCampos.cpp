#include "validation/DivisorCampos.h"

#include "app/Texto.h"

namespace quenvara {

DivisorCampos::DivisorCampos(std::span<const int> larguras) {
    std::size_t total = 0;
    for (int largura : larguras) {
        const auto bytes = static_cast<std::size_t>(largura > 0 ? largura : 0);
        largura_.push_back(bytes);
        inicio_.push_back(total);
        tamanho_.push_back(0);
        total += bytes;
    }
    buffer_.resize(total);
    Inicia();
}

void DivisorCampos::Inicia() {
    estado_ = largura_.empty() ? Estado::Concluido : Estado::EntreCampos;
    aspa_ = 0;
    qtdCampos_ = 0;
}

void DivisorCampos::AbreCampo() {
    estado_ = Estado::NoCampo;
    tamanho_[qtdCampos_] = 0;
    restoNaoBranco_ = false;
}

void DivisorCampos::FechaCampo() {
    std::size_t& tamanho = tamanho_[qtdCampos_];
    if (!restoNaoBranco_) {
        const char* campo = buffer_.data() + inicio_[qtdCampos_];
        while (tamanho > 0 && EhBranco(campo[tamanho - 1]))
            --tamanho;
    }
    ++qtdCampos_;
    estado_ = qtdCampos_ == largura_.size() ? Estado::Concluido : Estado::EntreCampos;
}

void DivisorCampos::Alimenta(std::string_view pedaco) {
    for (const char c : pedaco) {
        switch (estado_) {
            case Estado::Concluido:
                return;
            case Estado::EntreCampos:
                if (c == ' ' || c == '\r' || c == '\n' || c == ';') continue;  // nothing kept
                if (c == '\0') {
                    estado_ = Estado::Concluido;
                    return;
                }
                AbreCampo();
                break;
            case Estado::NoCampo:
                if (c == '\0') {
                    FechaCampo();
                    estado_ = Estado::Concluido;
                    return;
                }
                if (aspa_ == 0 && (c == ';' || c == '\r' || c == '\n')) {
                    FechaCampo();
                    continue;
                }
                break;
        }
        // A byte of the current field.
        if (c == '\'' || c == '"') aspa_ = (aspa_ == c) ? 0 : c;
        std::size_t& tamanho = tamanho_[qtdCampos_];
        if (tamanho == 0 && EhBranco(c)) continue;  // leading blanks are trimmed
        if (tamanho < largura_[qtdCampos_]) {
            buffer_[inicio_[qtdCampos_] + tamanho++] = c;
        } else if (!EhBranco(c)) {
            restoNaoBranco_ = true;
        }
    }
}

void DivisorCampos::Termina() {
    if (estado_ == Estado::NoCampo) FechaCampo();
    estado_ = Estado::Concluido;
}

}  // namespace quenvara
