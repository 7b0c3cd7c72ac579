// An index of things kept elsewhere (the entries of a list, the groups of the error summary),
// answering in constant time which one a text equals, with no allocation per entry: the
// project's one hash table, open addressing over positions and hashes. The owner says what
// "equal" means when it asks; the index never holds a text.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace quenvara {

// A hash of the bytes of a text, read eight at a time. A `semente` chosen at random makes the
// places of texts that come from outside unforeseeable, so that no file can be made whose
// values all fall on the same place; it also tells apart texts of different kinds.
inline std::uint64_t HashBytes(std::string_view texto, std::uint64_t semente = 0) {
    const char* p = texto.data();
    std::size_t n = texto.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xC2B2AE3D27D4EB4Full) ^ semente;
    auto mistura = [&h](std::uint64_t palavra) {
        h = (h ^ palavra) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    };
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t palavra;
        std::memcpy(&palavra, p, 8);
        mistura(palavra);
    }
    if (n >= 4) {
        std::uint32_t inicio;
        std::uint32_t fim;
        std::memcpy(&inicio, p, 4);
        std::memcpy(&fim, p + n - 4, 4);
        mistura((std::uint64_t{inicio} << 32) | fim);
    } else if (n > 0) {
        const auto a = static_cast<unsigned char>(p[0]);
        const auto b = static_cast<unsigned char>(p[n / 2]);
        const auto c = static_cast<unsigned char>(p[n - 1]);
        mistura((std::uint64_t{a} << 16) | (std::uint64_t{b} << 8) | c);
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return h;
}

// Whether two texts hold the same bytes. The texts an index compares are short: up to sixteen
// bytes are compared in at most two words each, without calling the library.
inline bool IguaisBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) {
        if (n > 16) return std::memcmp(p, q, n) == 0;
        std::uint64_t p1, p2, q1, q2;
        std::memcpy(&p1, p, 8);
        std::memcpy(&q1, q, 8);
        std::memcpy(&p2, p + n - 8, 8);
        std::memcpy(&q2, q + n - 8, 8);
        return ((p1 ^ q1) | (p2 ^ q2)) == 0;
    }
    if (n >= 4) {
        std::uint32_t p1, p2, q1, q2;
        std::memcpy(&p1, p, 4);
        std::memcpy(&q1, q, 4);
        std::memcpy(&p2, p + n - 4, 4);
        std::memcpy(&q2, q + n - 4, 4);
        return ((p1 ^ q1) | (p2 ^ q2)) == 0;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] != q[i]) return false;
    }
    return true;
}

class IndiceTextos {
  public:
    static constexpr std::uint32_t kNenhuma = 0xFFFFFFFFu;

    // Empties the index and makes room for `quantidade` entries.
    void Prepara(std::size_t quantidade) {
        std::size_t capacidade = 16;
        while (capacidade < 2 * quantidade)
            capacidade *= 2;
        vagas_.assign(capacidade, Vaga{});
        mascara_ = capacidade - 1;
    }

    void Limpa() {
        std::vector<Vaga>().swap(vagas_);
        mascara_ = 0;
    }

    // The position stored for a text of hash `hash` for which `igual(posicao)` holds, or
    // kNenhuma.
    template <class Igual>
    std::uint32_t Busca(std::uint64_t hash, Igual&& igual) const {
        if (vagas_.empty()) return kNenhuma;
        const auto marca = static_cast<std::uint32_t>(hash);
        for (std::size_t i = hash & mascara_;; i = (i + 1) & mascara_) {
            const Vaga& vaga = vagas_[i];
            if (vaga.posicao == kNenhuma) return kNenhuma;
            if (vaga.marca == marca && igual(vaga.posicao)) return vaga.posicao;
        }
    }

    // The position stored for an equal text, after storing `posicao` when there was none:
    // a reference, so that the caller may also replace it. At most as many entries as
    // prepared for.
    template <class Igual>
    std::uint32_t& Insere(std::uint64_t hash, std::uint32_t posicao, Igual&& igual) {
        const auto marca = static_cast<std::uint32_t>(hash);
        for (std::size_t i = hash & mascara_;; i = (i + 1) & mascara_) {
            Vaga& vaga = vagas_[i];
            if (vaga.posicao == kNenhuma) {
                vaga.marca = marca;
                vaga.posicao = posicao;
                return vaga.posicao;
            }
            if (vaga.marca == marca && igual(vaga.posicao)) return vaga.posicao;
        }
    }

    // Inserts the entries 0 to hashes.size() - 1 in order, as Insere does one by one (an entry
    // equal to an earlier one adds nothing); `igual(anterior, entrada)` compares two entries.
    // The place of each entry is fetched from memory ahead of its turn: a large index is built
    // without waiting for each of its places in turn.
    template <class Igual>
    void InsereTodas(const std::vector<std::uint64_t>& hashes, Igual&& igual) {
        constexpr std::size_t kAdiante = 16;
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            if (i + kAdiante < hashes.size()) {
                __builtin_prefetch(&vagas_[hashes[i + kAdiante] & mascara_], 1);
            }
            const auto entrada = static_cast<std::uint32_t>(i);
            Insere(hashes[i], entrada,
                   [&](std::uint32_t anterior) { return igual(anterior, entrada); });
        }
    }

  private:
    struct Vaga {
        std::uint32_t marca = 0;
        std::uint32_t posicao = kNenhuma;
    };
    std::vector<Vaga> vagas_;
    std::size_t mascara_ = 0;
};

}  // namespace quenvara
