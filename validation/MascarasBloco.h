// The bytes of a block of record lines that splitting must look at, found 64 at a time and kept
// as bit masks (bit i for byte i): ";", line feeds, carriage returns, and the quote marks with
// the character of code 0. Two ways, giving the same masks: sixteen bytes compared at a time
// (SSE2, every x86-64 processor) and thirty-two (AVX2, where the processor has it, chosen when
// the program runs).
#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__)
#include <immintrin.h>
#define QUENVARA_MASCARAS_X86 1
#else
#define QUENVARA_MASCARAS_X86 0
#endif

#if defined(__GNUC__)
#define QUENVARA_SEMPRE_EMBUTIDA __attribute__((always_inline)) inline
#else
#define QUENVARA_SEMPRE_EMBUTIDA inline
#endif

namespace quenvara {

struct MascarasBloco {
    std::uint64_t pontoEVirgula = 0;
    std::uint64_t lf = 0;
    std::uint64_t cr = 0;
    std::uint64_t aspasOuZero = 0;  // ', " and code 0
};

inline constexpr int kBytesMascara = 64;

// The ways of comparing, as the splitting is asked for one.
enum class InstrucoesMascaras { Sse2, Avx2 };

// The best way this processor runs.
InstrucoesMascaras InstrucoesDoProcessador();
// Whether this processor runs `instrucoes`.
bool ProcessadorTem(InstrucoesMascaras instrucoes);

#if QUENVARA_MASCARAS_X86

// The masks of the 64 bytes at `p` (all readable), sixteen at a time.
struct MascarasSse2 {
    static QUENVARA_SEMPRE_EMBUTIDA MascarasBloco Calcula(const char* p) {
        MascarasBloco m;
        for (int g = 0; g < 4; ++g) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * g));
            auto iguais = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
            auto bits = [](__m128i x) {
                return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(x)));
            };
            const int deslocamento = 16 * g;
            m.pontoEVirgula |= bits(iguais(';')) << deslocamento;
            m.lf |= bits(iguais('\n')) << deslocamento;
            m.cr |= bits(iguais('\r')) << deslocamento;
            m.aspasOuZero |=
                bits(_mm_or_si128(_mm_or_si128(iguais('\''), iguais('"')), iguais('\0')))
                << deslocamento;
        }
        return m;
    }
};

// The same, thirty-two at a time; only where ProcessadorTem(Avx2).
struct MascarasAvx2 {
    // Not forced inline: the splitting that uses it is compiled for AVX2 as a whole (flatten),
    // and only there may these instructions be inlined.
    __attribute__((target("avx2"))) static inline MascarasBloco Calcula(const char* p) {
        MascarasBloco m;
        for (int g = 0; g < 2; ++g) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * g));
            const __m256i outras =
                _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\'')),
                                                _mm256_cmpeq_epi8(v, _mm256_set1_epi8('"'))),
                                _mm256_cmpeq_epi8(v, _mm256_setzero_si256()));
            const int deslocamento = 32 * g;
            m.pontoEVirgula |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(
                                   _mm256_cmpeq_epi8(v, _mm256_set1_epi8(';'))))}
                               << deslocamento;
            m.lf |= std::uint64_t{static_cast<std::uint32_t>(
                        _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'))))}
                    << deslocamento;
            m.cr |= std::uint64_t{static_cast<std::uint32_t>(
                        _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'))))}
                    << deslocamento;
            m.aspasOuZero |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(outras))}
                             << deslocamento;
        }
        return m;
    }
};

#else

// Without vector instructions: byte by byte.
struct MascarasSse2 {
    static inline MascarasBloco Calcula(const char* p) {
        MascarasBloco m;
        for (int i = 0; i < kBytesMascara; ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            const char c = p[i];
            if (c == ';') m.pontoEVirgula |= bit;
            if (c == '\n') m.lf |= bit;
            if (c == '\r') m.cr |= bit;
            if (c == '\'' || c == '"' || c == '\0') m.aspasOuZero |= bit;
        }
        return m;
    }
};
using MascarasAvx2 = MascarasSse2;

#endif

}  // namespace quenvara
