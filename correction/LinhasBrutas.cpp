#include "correction/LinhasBrutas.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QUENVARA_LINHAS_SSE2 1
#else
#define QUENVARA_LINHAS_SSE2 0
#endif

#include "base/Falha.h"
#include "base/SistemaArquivos.h"

namespace quenvara {

namespace {

constexpr std::size_t kBloco = std::size_t{1} << 20;

// The file's units read in blocks from a place where a unit begins.
class LeitorUnidades {
  public:
    LeitorUnidades(Arquivo& arquivo, const FormaArquivo& forma)
        : arquivo_(arquivo), forma_(forma), bloco_(kBloco) {}

    void Vai(std::int64_t posicao) {
        arquivo_.Posiciona(posicao);
        base_ = posicao;
        pos_ = fim_ = 0;
    }
    std::int64_t Posicao() const { return base_ + static_cast<std::int64_t>(pos_); }

    // Moves past the next line feed, the bytes before it appended to `bytes` when given; false
    // when the file ends first (at its end).
    bool PassaLinha(std::string* bytes) {
        const std::size_t unidade = forma_.Unidade();
        for (;;) {
            if (pos_ + unidade > fim_ && !Enche()) return false;
            const std::size_t lf = ProcuraLf();
            if (bytes) bytes->append(bloco_.data() + pos_, lf - pos_);
            if (bytes && bytes->size() > LinhasBrutas::kMaximoLinha) return true;
            if (lf < fim_) {
                pos_ = lf + unidade;
                return true;
            }
            pos_ = lf;
        }
    }

    // Moves past the next `n` line feeds; how many it passed (fewer at the file's end).
    std::int64_t PulaLinhas(std::int64_t n) {
        if (forma_.Unidade() != 1) {
            std::int64_t passadas = 0;
            while (passadas < n && PassaLinha(nullptr))
                ++passadas;
            return passadas;
        }
        std::int64_t faltam = n;
        while (faltam > 0) {
            if (pos_ >= fim_ && !Enche()) break;
            faltam -= PulaNoBloco(faltam);
        }
        return n - faltam;
    }

  private:
    // Passes line feeds of the block, `n` at most, counting them sixteen bytes at a time where
    // the processor compares that many at once; how many it passed. At the block's end when
    // fewer than `n` are left in it.
    std::int64_t PulaNoBloco(std::int64_t n) {
        std::int64_t passadas = 0;
        const char* const dados = bloco_.data();
#if QUENVARA_LINHAS_SSE2
        const __m128i lf = _mm_set1_epi8('\n');
        while (pos_ + 16 <= fim_ && passadas < n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dados + pos_));
            auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
            const auto qtd = static_cast<std::int64_t>(std::popcount(bits));
            if (passadas + qtd < n) {
                passadas += qtd;
                pos_ += 16;
                continue;
            }
            // The line feed that ends the count is among these.
            for (std::int64_t k = passadas + 1; k < n; ++k)
                bits &= bits - 1;
            pos_ += static_cast<std::size_t>(std::countr_zero(bits)) + 1;
            return n;
        }
#endif
        while (passadas < n && pos_ < fim_) {
            const void* achado = std::memchr(dados + pos_, '\n', fim_ - pos_);
            if (!achado) {
                pos_ = fim_;
                break;
            }
            pos_ = static_cast<std::size_t>(static_cast<const char*>(achado) - dados) + 1;
            ++passadas;
        }
        return passadas;
    }

    // Where the next line-feed unit stands in the block (fim_ when there is none), from pos_.
    std::size_t ProcuraLf() const {
        if (forma_.Unidade() == 1) {
            const void* lf = std::memchr(bloco_.data() + pos_, '\n', fim_ - pos_);
            return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bloco_.data())
                      : fim_;
        }
        const std::string_view bytes(bloco_.data(), fim_);
        for (std::size_t i = pos_; i + 1 < fim_; i += 2) {
            if (forma_.UnidadeEm(bytes, i) == '\n') return i;
        }
        return fim_ - (fim_ - pos_) % 2;
    }

    // Reads the next block after what is left of this one; false at the file's end.
    bool Enche() {
        const std::size_t resto = fim_ - pos_;
        std::memmove(bloco_.data(), bloco_.data() + pos_, resto);
        base_ += static_cast<std::int64_t>(pos_);
        pos_ = 0;
        fim_ = resto + arquivo_.Le(bloco_.data() + resto, bloco_.size() - resto);
        return fim_ - pos_ >= forma_.Unidade();
    }

    Arquivo& arquivo_;
    const FormaArquivo& forma_;
    std::vector<char> bloco_;
    std::int64_t base_ = 0;  // file offset of the block's first byte
    std::size_t pos_ = 0;
    std::size_t fim_ = 0;
};

[[noreturn]] void RecusaLinhaLonga(const Arquivo& arquivo, std::int64_t numero) {
    std::string texto("A linha ");
    texto += std::to_string(numero);
    texto += " do arquivo \"";
    texto += TextoDoCaminho(arquivo.Caminho());
    texto += "\" é longa demais para ser corrigida pelo programa."_cp;
    throw Falha(std::move(texto));
}

}  // namespace

void LinhasBrutas::Le(Arquivo& arquivo, const FormaArquivo& forma,
                      std::span<const std::int64_t> numeros, std::vector<Linha>& linhas) {
    std::size_t lidas = 0;
    // The lines read, in the room of those read before.
    const auto fim = [&] { linhas.resize(lidas); };
    if (inicios_.empty()) inicios_.push_back(static_cast<std::int64_t>(forma.marca));
    LeitorUnidades leitor(arquivo, forma);
    std::int64_t atual = 0;  // the line whose start the reader stands at; 0: nowhere yet
    for (const std::int64_t numero : numeros) {
        if (numero < 1) continue;
        // From the nearest place kept, unless the reader is nearer.
        const auto k =
            std::min(static_cast<std::size_t>((numero - 1) / kPasso), inicios_.size() - 1);
        const std::int64_t indexada = 1 + static_cast<std::int64_t>(k) * kPasso;
        if (atual == 0 || atual > numero || indexada > atual) {
            leitor.Vai(inicios_[k]);
            atual = indexada;
        }
        while (atual < numero) {
            // As far as the line, or first to the next place to keep.
            const std::int64_t proximaMarcada = ((atual - 1) / kPasso + 1) * kPasso + 1;
            const std::int64_t ate = std::min(numero, proximaMarcada);
            atual += leitor.PulaLinhas(ate - atual);
            if (atual < ate) return fim();
            if ((atual - 1) % kPasso == 0 &&
                static_cast<std::size_t>((atual - 1) / kPasso) == inicios_.size()) {
                inicios_.push_back(leitor.Posicao());
            }
        }
        if (lidas == linhas.size()) linhas.emplace_back();
        Linha& linha = linhas[lidas];
        linha.numero = numero;
        linha.inicio = leitor.Posicao();
        linha.bytes.clear();
        const bool temFim = leitor.PassaLinha(&linha.bytes);
        if (linha.bytes.size() > kMaximoLinha) RecusaLinhaLonga(arquivo, numero);
        // A last line without bytes is no line (a line end at the very end makes none).
        if (!temFim && linha.bytes.empty()) return fim();
        linha.fim = linha.inicio + static_cast<std::int64_t>(linha.bytes.size());
        ++atual;
        if ((atual - 1) % kPasso == 0 &&
            static_cast<std::size_t>((atual - 1) / kPasso) == inicios_.size()) {
            inicios_.push_back(leitor.Posicao());
        }
        ++lidas;
    }
    fim();
}

}  // namespace quenvara
