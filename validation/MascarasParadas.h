// Finding, in the bytes of a record line, the bytes that the field splitting must look at: ";",
// CR, LF, the two quote marks and the character of code 0. Sixteen bytes are compared at a time
// where the processor allows it, and the stops found in them are kept as bits, so that the
// fields of one group cost no further comparison.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QUENVARA_PARADAS_SSE2 1
#else
#define QUENVARA_PARADAS_SSE2 0
#endif

namespace quenvara {

// The stops of a group of bytes, one bit per byte: the ";" apart from the others.
struct ParadasGrupo {
    std::uint32_t pontoEVirgula = 0;
    std::uint32_t outras = 0;  // CR, LF, quote marks, code 0
};

inline constexpr std::ptrdiff_t kBytesGrupo = 16;

// The stops among the bytes from `base` to base + 16 or to `fim`, whichever comes first.
// Nothing outside [inicio, fim) is read.
inline ParadasGrupo ParadasDoGrupo(const char* inicio, const char* base, const char* fim) {
    const std::ptrdiff_t restantes = fim - base;
#if QUENVARA_PARADAS_SSE2
    if (restantes >= kBytesGrupo || fim - inicio >= kBytesGrupo) {
        // At the end, the last sixteen bytes, of which those before `base` do not count.
        const char* origem = restantes >= kBytesGrupo ? base : fim - kBytesGrupo;
        const int descarte =
            restantes >= kBytesGrupo ? 0 : static_cast<int>(kBytesGrupo - restantes);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origem));
        auto iguais = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        const __m128i outras =
            _mm_or_si128(_mm_or_si128(iguais('\''), iguais('"')),
                         _mm_or_si128(_mm_or_si128(iguais('\r'), iguais('\n')), iguais('\0')));
        ParadasGrupo paradas;
        paradas.pontoEVirgula =
            static_cast<std::uint32_t>(_mm_movemask_epi8(iguais(';'))) >> descarte;
        paradas.outras = static_cast<std::uint32_t>(_mm_movemask_epi8(outras)) >> descarte;
        return paradas;
    }
#else
    (void)inicio;
#endif
    ParadasGrupo paradas;
    const std::ptrdiff_t n = restantes < kBytesGrupo ? restantes : kBytesGrupo;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const char c = base[i];
        if (c == ';') paradas.pontoEVirgula |= std::uint32_t{1} << i;
        if (c == '\r' || c == '\n' || c == '\'' || c == '"' || c == '\0') {
            paradas.outras |= std::uint32_t{1} << i;
        }
    }
    return paradas;
}

// The stops of 64 bytes, as ParadasGrupo.
struct ParadasBloco {
    std::uint64_t pontoEVirgula = 0;
    std::uint64_t outras = 0;
};

inline constexpr std::ptrdiff_t kBytesBloco = 4 * kBytesGrupo;

// The stops among the bytes from `base` to base + 64 or to `fim`, whichever comes first.
inline ParadasBloco ParadasDoBloco(const char* inicio, const char* base, const char* fim) {
    ParadasBloco paradas;
    auto junta = [&paradas](const ParadasGrupo& grupo, int g) {
        paradas.pontoEVirgula |= std::uint64_t{grupo.pontoEVirgula} << (kBytesGrupo * g);
        paradas.outras |= std::uint64_t{grupo.outras} << (kBytesGrupo * g);
    };
    if (fim - base >= kBytesBloco) {
        for (int g = 0; g < 4; ++g)
            junta(ParadasDoGrupo(inicio, base + g * kBytesGrupo, fim), g);
    } else {
        for (int g = 0; fim - base > g * kBytesGrupo; ++g)
            junta(ParadasDoGrupo(inicio, base + g * kBytesGrupo, fim), g);
    }
    return paradas;
}

// Walks the stops of [inicio, fim) forward.
class VarredorParadas {
  public:
    VarredorParadas(const char* inicio, const char* fim) : inicio_(inicio), fim_(fim) {}

    // The first stop at or after `p` (p no further than fim), or fim. Calls go forward.
    const char* Proxima(const char* p) {
        if (p >= fim_) return fim_;
        if (base_ == nullptr || p - base_ >= kBytesGrupo) Carrega(p);
        const std::uint32_t bits = bits_ >> (p - base_);
        if (bits != 0) return p + std::countr_zero(bits);
        for (;;) {
            if (fim_ - base_ <= kBytesGrupo) return fim_;
            Carrega(base_ + kBytesGrupo);
            if (bits_ != 0) return base_ + std::countr_zero(bits_);
        }
    }

  private:
    void Carrega(const char* base) {
        base_ = base;
        const ParadasGrupo paradas = ParadasDoGrupo(inicio_, base, fim_);
        bits_ = paradas.pontoEVirgula | paradas.outras;
    }

    const char* inicio_;
    const char* fim_;
    const char* base_ = nullptr;
    std::uint32_t bits_ = 0;
};

}  // namespace quenvara
