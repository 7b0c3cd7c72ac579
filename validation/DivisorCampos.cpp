#include "validation/DivisorCampos.h"

#include <array>

#include "app/CopiaCurta.h"
#include "app/Texto.h"

namespace quenvara {

namespace {

// Byte classes of the splitting: what may end a run of ordinary field bytes.
constexpr std::uint8_t kFimDeCampo = 1;   // ";", CR, LF: end a field while no quote is open
constexpr std::uint8_t kMarcaAspa = 2;    // apostrophe, double quote: open or close a quote
constexpr std::uint8_t kFimDeLinha = 4;   // code 0: ends the line wherever it stands
constexpr std::uint8_t kEntreCampos = 8;  // blank, CR, LF, ";": skipped before a field

constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    classes[static_cast<unsigned char>(';')] = kFimDeCampo | kEntreCampos;
    classes[static_cast<unsigned char>('\r')] = kFimDeCampo | kEntreCampos;
    classes[static_cast<unsigned char>('\n')] = kFimDeCampo | kEntreCampos;
    classes[static_cast<unsigned char>(' ')] = kEntreCampos;
    classes[static_cast<unsigned char>('\'')] = kMarcaAspa;
    classes[static_cast<unsigned char>('"')] = kMarcaAspa;
    classes[0] = kFimDeLinha;
    return classes;
}();

std::uint8_t Classe(char c) {
    return kClasses[static_cast<unsigned char>(c)];
}

}  // namespace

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
    apostrofo_ = false;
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

// Bytes of the current field that hold no quote mark and end no field: leading blanks are
// trimmed, the field's width is kept, and of the rest only whether it has a non-blank counts.
void DivisorCampos::AcrescentaAoCampo(const char* inicio, const char* fim) {
    std::size_t& tamanho = tamanho_[qtdCampos_];
    if (tamanho == 0) {
        while (inicio < fim && EhBranco(*inicio))
            ++inicio;
    }
    const auto disponiveis = static_cast<std::size_t>(fim - inicio);
    const std::size_t cabem = std::min(disponiveis, largura_[qtdCampos_] - tamanho);
    CopiaCurta(buffer_.data() + inicio_[qtdCampos_] + tamanho, inicio, cabem);
    tamanho += cabem;
    if (restoNaoBranco_) return;
    for (const char* p = inicio + cabem; p < fim; ++p) {
        if (!EhBranco(*p)) {
            restoNaoBranco_ = true;
            return;
        }
    }
}

void DivisorCampos::Alimenta(std::string_view pedaco) {
    const char* p = pedaco.data();
    const char* const fim = p + pedaco.size();
    while (p < fim) {
        if (estado_ == Estado::Concluido) return;
        if (estado_ == Estado::EntreCampos) {
            while (p < fim && (Classe(*p) & kEntreCampos) != 0)
                ++p;  // nothing kept
            if (p == fim) return;
            if (*p == '\0') {
                estado_ = Estado::Concluido;
                return;
            }
            estado_ = Estado::NoCampo;
            tamanho_[qtdCampos_] = 0;
            restoNaoBranco_ = false;
        }
        // In a field: ordinary bytes run up to a byte that can end the field or change the
        // quote. While a quote is open, ";", CR and LF are ordinary.
        for (;;) {
            const std::uint8_t paradas =
                aspa_ == 0 ? kFimDeCampo | kMarcaAspa | kFimDeLinha : kMarcaAspa | kFimDeLinha;
            const char* run = p;
            while (p < fim && (Classe(*p) & paradas) == 0)
                ++p;
            if (p > run) AcrescentaAoCampo(run, p);
            if (p == fim) return;
            const char c = *p++;
            if (c == '\0') {
                FechaCampo();
                estado_ = Estado::Concluido;
                return;
            }
            if ((Classe(c) & kMarcaAspa) == 0) {  // the field ends here
                FechaCampo();
                break;
            }
            // A quote mark belongs to the field.
            aspa_ = (aspa_ == c) ? 0 : c;
            if (c == '\'') apostrofo_ = true;
            AcrescentaAoCampo(p - 1, p);
        }
    }
}

void DivisorCampos::Termina() {
    if (estado_ == Estado::NoCampo) FechaCampo();
    estado_ = Estado::Concluido;
}

}  // namespace quenvara
