#include "validation/LotesLinhas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <span>

#include "base/IndiceTextos.h"
#include "base/Texto.h"

namespace quenvara {

namespace {

// A field's size is kept in a byte.
static_assert(*std::max_element(kLarguraCampo.begin(), kLarguraCampo.end()) <= 255);

// Past the bytes of the file: the comparison of 64 bytes at a time reads up to 64 bytes beyond
// the last one, and the byte after it is looked at for a line feed.
constexpr std::size_t kMargem = 2 * kBytesMascara;

constexpr char kFimDeArquivo = 26;

#if defined(__GNUC__)
#define QUENVARA_SEMPRE_EMBUTIDA_LAMBDA __attribute__((always_inline))
#else
#define QUENVARA_SEMPRE_EMBUTIDA_LAMBDA
#endif

std::size_t EspacoLinhaLonga() {
    std::size_t total = 0;
    for (int largura : kLargurasLinha)
        total += static_cast<std::size_t>(largura);
    return total;
}

// Where the splitting of a batch's text puts what it finds.
struct DestinoDivisao {
    std::vector<LoteLinhas::Linha>& linhas;  // room for maximoLinhas
    std::uint32_t* inicios;                  // room for the fields of maximoLinhas lines
    std::uint8_t* tamanhos;
    std::int64_t& linhasLidas;
    std::size_t maximoLinhas;
    // Where the "?" written in place of characters stand in the text, in order, and the fields
    // of the lines that hold them.
    std::span<const std::size_t> substituicoes;
    std::vector<LoteLinhas::Substituicao>& substituidas;
};

// Whether the bytes [p, fim) hold data a record would lose: a byte above 32 other than ";".
bool TemDados(const char* p, const char* fim) {
    for (; p < fim; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c > 32 && c != ';') return true;
    }
    return false;
}

// The "?" of the line [linha, fim) from substituicoes[proxima] on, moved past them, with their
// places as the line's fields see them: without the carriage returns before them, which the
// split byte by byte takes out of the text.
[[gnu::cold]] [[gnu::noinline]] void SubstituicoesDaLinha(
    const char* texto, std::size_t linha, std::size_t fim,
    std::span<const std::size_t> substituicoes, std::size_t& proxima,
    std::vector<std::size_t>& lugares) {
    lugares.clear();
    std::size_t retornos = 0;
    std::size_t contados = linha;  // carriage returns counted up to here
    for (; proxima < substituicoes.size() && substituicoes[proxima] < fim; ++proxima) {
        const std::size_t lugar = substituicoes[proxima];
        if (lugar < linha) continue;
        for (; contados < lugar; ++contados)
            retornos += texto[contados] == '\r';
        lugares.push_back(lugar - retornos);
    }
}

// The fields of line `indice`, as split, that hold the places found by SubstituicoesDaLinha.
[[gnu::cold]] [[gnu::noinline]] void CamposSubstituidos(
    const std::vector<std::size_t>& lugares, const std::uint32_t* inicios,
    const std::uint8_t* tamanhos, int qtd, std::size_t indice,
    std::vector<LoteLinhas::Substituicao>& destino) {
    for (const std::size_t lugar : lugares) {
        for (int k = 0; k < qtd; ++k) {
            if (lugar >= inicios[k] && lugar - inicios[k] < tamanhos[k]) {
                destino.push_back(
                    {static_cast<std::uint32_t>(indice), static_cast<std::uint8_t>(k)});
                break;
            }
        }
    }
}

struct Divisao {
    std::size_t tomados = 0;  // bytes of the text taken
    bool fimDeArquivo = false;
};

// Field `k` of a line is the bytes [inicio, fim) of the text: trimmed of codes 0 to 32 at both
// ends and cut to its width. The bytes before it up to the first that is no space were skipped
// already; `inicio` < `fim`.
QUENVARA_SEMPRE_EMBUTIDA void GuardaCampo(const char* texto, std::size_t inicio, std::size_t fim,
                                          std::size_t k, std::uint32_t* inicios,
                                          std::uint8_t* tamanhos) {
    while (inicio < fim && EhBranco(texto[inicio]))
        ++inicio;
    while (fim > inicio && EhBranco(texto[fim - 1]))
        --fim;
    const std::size_t largura = static_cast<std::size_t>(kLargurasLinha[k]);
    inicios[k] = static_cast<std::uint32_t>(inicio);
    tamanhos[k] = static_cast<std::uint8_t>(fim - inicio < largura ? fim - inicio : largura);
}

// The field of a line that runs from `inicio` to `fim` (a ";" or the line end), when it is one:
// the spaces before it are skipped and an empty field is no field. Most fields neither begin
// nor end with a blank and take no loop.
QUENVARA_SEMPRE_EMBUTIDA void AcrescentaCampo(const char* texto, std::size_t inicio,
                                              std::size_t fim, std::uint32_t& qtd,
                                              std::uint32_t* inicios, std::uint8_t* tamanhos) {
    if (inicio < fim && !EhBranco(texto[inicio]) && !EhBranco(texto[fim - 1])) {
        const auto largura = static_cast<std::size_t>(kLargurasLinha[qtd]);
        inicios[qtd] = static_cast<std::uint32_t>(inicio);
        tamanhos[qtd] = static_cast<std::uint8_t>(fim - inicio < largura ? fim - inicio : largura);
        ++qtd;
        return;
    }
    while (inicio < fim && texto[inicio] == ' ')
        ++inicio;
    if (inicio < fim) GuardaCampo(texto, inicio, fim, qtd++, inicios, tamanhos);
}

// A line holding a quote mark, a code 0 or a carriage return that is not part of its line end,
// split byte by byte by the rule of DivisorCampos.h. Its carriage returns are taken out of the text
// first (they never belong to a line), so that the fields stay views of it. Returns the fields
// found; `apostrofo` tells whether one came before the last of them, `ignorados` where a line
// with all of them held data after them.
std::uint32_t DivideLinhaEspecial(char* texto, std::size_t inicio, std::size_t fim,
                                  std::uint32_t* inicios, std::uint8_t* tamanhos, bool& apostrofo,
                                  DadosIgnorados& ignorados) {
    std::size_t escrito = inicio;
    for (std::size_t i = inicio; i < fim; ++i) {
        if (texto[i] != '\r') texto[escrito++] = texto[i];
    }
    // The bytes freed at the end become carriage returns: the line still reads as it was, its
    // carriage returns aside (LoteLinhas::Impressao).
    if (escrito < fim) std::memset(texto + escrito, '\r', fim - escrito);
    fim = escrito;
    const std::size_t fimLinha = fim;
    if (const void* zero = std::memchr(texto + inicio, '\0', fim - inicio)) {
        fim = static_cast<std::size_t>(static_cast<const char*>(zero) - texto);
    }
    std::uint32_t qtd = 0;
    char aspa = 0;
    apostrofo = false;
    std::size_t i = inicio;
    for (;;) {
        while (i < fim && texto[i] == ' ')
            ++i;
        const std::size_t campo = i;
        for (; i < fim; ++i) {
            const char c = texto[i];
            if (aspa == 0 && c == ';') break;
            if (c == '\'' || c == '"') {
                aspa = aspa == c ? 0 : c;
                if (c == '\'') apostrofo = true;
            }
        }
        if (i > campo) {
            GuardaCampo(texto, campo, i, qtd, inicios, tamanhos);
            if (++qtd == kCamposLinha) {
                // Data before the code 0 (the quote is closed at a ";"), else after it.
                if (i < fim && TemDados(texto + i + 1, texto + fim)) {
                    ignorados = DadosIgnorados::DepoisDoCampo24;
                } else if (fim < fimLinha && TemDados(texto + fim + 1, texto + fimLinha)) {
                    ignorados = DadosIgnorados::DepoisDeByteZero;
                }
                return qtd;
            }
        }
        if (i >= fim) return qtd;
        ++i;  // over the ";"
    }
}

// The ";" of a line, as the masks give them: the first kMaximoPontos of them, and how many
// there were.
constexpr std::size_t kMaximoPontos = 64;
struct PontosLinha {
    std::array<std::uint32_t, kMaximoPontos> posicao;
    std::size_t qtd = 0;
};

// The fields of a line without quote marks, codes 0 or stray carriage returns, from its ";":
// field k runs from the byte after ";" k - 1 (the line's start for the first) to ";" k (the
// line's end for the last). When each of the first 24 neither begins nor ends with a blank, a
// field is a field and needs no trimming: one pass without loops takes them. Otherwise they
// are taken one by one, empty ones skipped. Returns the fields found, or -1 when they lie beyond
// the ";" kept (the line is then split byte by byte); `ignorados`, of a line with all 24, whether
// data follows them.
QUENVARA_SEMPRE_EMBUTIDA int CamposDosPontos(const char* texto, std::size_t inicio, std::size_t fim,
                                             const PontosLinha& pontos, std::uint32_t* inicios,
                                             std::uint8_t* tamanhos, DadosIgnorados& ignorados) {
    const std::uint32_t* p = pontos.posicao.data();
    if (pontos.qtd >= kCamposLinha - 1) {
        bool limpos = true;
        std::size_t de = inicio;
        for (std::size_t k = 0; k < kCamposLinha; ++k) {
            const std::size_t ate = k < kCamposLinha - 1 || pontos.qtd >= kCamposLinha ? p[k] : fim;
            limpos &= de < ate && !EhBranco(texto[de]) && !EhBranco(texto[ate - 1]);
            const auto largura = static_cast<std::size_t>(kLargurasLinha[k]);
            inicios[k] = static_cast<std::uint32_t>(de);
            tamanhos[k] = static_cast<std::uint8_t>(ate - de < largura ? ate - de : largura);
            de = ate + 1;
        }
        if (limpos) {
            // Only a line with more ";" has anything after its 24th field.
            if (pontos.qtd >= kCamposLinha &&
                TemDados(texto + p[kCamposLinha - 1] + 1, texto + fim)) {
                ignorados = DadosIgnorados::DepoisDoCampo24;
            }
            return static_cast<int>(kCamposLinha);
        }
    }
    std::uint32_t qtd = 0;
    std::size_t de = inicio;
    const std::size_t guardados = pontos.qtd < kMaximoPontos ? pontos.qtd : kMaximoPontos;
    for (std::size_t k = 0; k <= guardados && qtd < kCamposLinha; ++k) {
        if (k == guardados && guardados < pontos.qtd) return -1;
        const std::size_t ate = k < guardados ? p[k] : fim;
        AcrescentaCampo(texto, de, ate, qtd, inicios, tamanhos);
        de = ate + 1;
    }
    if (qtd == kCamposLinha && de < fim && TemDados(texto + de, texto + fim)) {
        ignorados = DadosIgnorados::DepoisDoCampo24;
    }
    return static_cast<int>(qtd);
}

// Splits the whole lines of texto[0, tamanho) (texto[tamanho] is 0 and kMargem bytes beyond
// are readable). The masks of 64 bytes give the line feeds and, between them, the ";" of each
// line; a line with a quote mark, a code 0 or a stray carriage return is split again byte by
// byte.
template <class Mascaras>
QUENVARA_SEMPRE_EMBUTIDA Divisao DivideCom(char* texto, std::size_t tamanho, std::int64_t inicio,
                                           DestinoDivisao& destino) {
    Divisao divisao;
    std::size_t linha = 0;  // where the current line begins
    PontosLinha pontos;     // its ";"
    bool especial = false;  // it is to be split byte by byte
    std::size_t indice = destino.linhas.size();
    if (indice >= destino.maximoLinhas) return divisao;
    // The next "?" written in place of a character, and the places of those of a line.
    std::size_t proximaSubstituicao = 0;
    std::vector<std::size_t> lugares;

    // Ends the current line at `fim` (its line feed, or the end of the text); false when no
    // further line is to be taken.
    auto terminaLinha = [&](std::size_t fim) QUENVARA_SEMPRE_EMBUTIDA_LAMBDA {
        if (texto[linha] == kFimDeArquivo) {
            divisao.fimDeArquivo = true;
            return false;
        }
        std::uint32_t* inicios = destino.inicios + indice * kCamposLinha;
        std::uint8_t* tamanhos = destino.tamanhos + indice * kCamposLinha;
        const bool substituida = proximaSubstituicao < destino.substituicoes.size() &&
                                 destino.substituicoes[proximaSubstituicao] < fim;
        if (substituida) {
            SubstituicoesDaLinha(texto, linha, fim, destino.substituicoes, proximaSubstituicao,
                                 lugares);
        }
        bool apostrofo = false;
        DadosIgnorados ignorados = DadosIgnorados::Nenhum;
        int qtd = -1;
        if (!especial) {
            const std::size_t fimCampos = fim > linha && texto[fim - 1] == '\r' ? fim - 1 : fim;
            qtd = CamposDosPontos(texto, linha, fimCampos, pontos, inicios, tamanhos, ignorados);
        }
        if (qtd < 0) {
            qtd = DivideLinhaEspecial(texto, linha, fim, inicios, tamanhos, apostrofo, ignorados);
        }
        if (substituida && qtd == static_cast<int>(kCamposLinha)) {
            CamposSubstituidos(lugares, inicios, tamanhos, qtd, indice, destino.substituidas);
        }
        const std::size_t seguinte = fim < tamanho ? fim + 1 : fim;
        destino.linhas.push_back({++destino.linhasLidas,
                                  inicio + static_cast<std::int64_t>(seguinte),
                                  static_cast<std::uint32_t>(qtd), apostrofo, ignorados});
        divisao.tomados = seguinte;
        linha = seguinte;
        pontos.qtd = 0;
        especial = false;
        return ++indice < destino.maximoLinhas;
    };

    for (std::size_t base = 0; base < tamanho; base += kBytesMascara) {
        const MascarasBloco m = Mascaras::Calcula(texto + base);
        const std::size_t restantes = tamanho - base;
        const std::uint64_t validos = restantes >= static_cast<std::size_t>(kBytesMascara)
                                          ? ~std::uint64_t{0}
                                          : (std::uint64_t{1} << restantes) - 1;
        // A carriage return just before a line feed is part of the line end.
        const std::uint64_t lfSeguinte =
            (m.lf >> 1) | (std::uint64_t{texto[base + kBytesMascara] == '\n'} << 63);
        std::uint64_t lf = m.lf & validos;
        std::uint64_t outras = (m.aspasOuZero | (m.cr & ~lfSeguinte)) & validos;
        std::uint64_t pontosBloco = m.pontoEVirgula & validos;
        for (;;) {
            // The current line's bytes in these 64: up to its line feed, when it is here.
            const std::uint64_t proximoLf = lf & (~lf + 1);
            const std::uint64_t antes = proximoLf - 1;  // all of them without a line feed
            especial |= (outras & antes) != 0;
            for (std::uint64_t p = pontosBloco & antes; p != 0; p &= p - 1) {
                if (pontos.qtd < kMaximoPontos) {
                    pontos.posicao[pontos.qtd] = static_cast<std::uint32_t>(
                        base + static_cast<std::size_t>(std::countr_zero(p)));
                }
                ++pontos.qtd;
            }
            if (proximoLf == 0) break;
            if (!terminaLinha(base + static_cast<std::size_t>(std::countr_zero(proximoLf)))) {
                return divisao;
            }
            lf ^= proximoLf;
            pontosBloco &= ~antes;
            outras &= ~antes;
        }
    }
    if (linha < tamanho) terminaLinha(tamanho);  // the file's last line, without a line feed
    return divisao;
}

// Each way compiled whole, the masks and the walk through them in one routine.
#if defined(__GNUC__)
#define QUENVARA_ACHATADA __attribute__((flatten))
#else
#define QUENVARA_ACHATADA
#endif

QUENVARA_ACHATADA Divisao DivideSse2(char* texto, std::size_t tamanho, std::int64_t inicio,
                                     DestinoDivisao& destino) {
    return DivideCom<MascarasSse2>(texto, tamanho, inicio, destino);
}

#if QUENVARA_MASCARAS_X86
__attribute__((target("avx2"))) QUENVARA_ACHATADA Divisao DivideAvx2(char* texto,
                                                                     std::size_t tamanho,
                                                                     std::int64_t inicio,
                                                                     DestinoDivisao& destino) {
    return DivideCom<MascarasAvx2>(texto, tamanho, inicio, destino);
}
#else
Divisao DivideAvx2(char* texto, std::size_t tamanho, std::int64_t inicio, DestinoDivisao& destino) {
    return DivideSse2(texto, tamanho, inicio, destino);
}
#endif

}  // namespace

InstrucoesMascaras InstrucoesDoProcessador() {
    return ProcessadorTem(InstrucoesMascaras::Avx2) ? InstrucoesMascaras::Avx2
                                                    : InstrucoesMascaras::Sse2;
}

bool ProcessadorTem(InstrucoesMascaras instrucoes) {
    if (instrucoes == InstrucoesMascaras::Sse2) return true;
#if QUENVARA_MASCARAS_X86 && defined(__GNUC__)
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
#else
    return false;
#endif
}

LoteLinhas::LoteLinhas()
    : texto_(std::make_unique<char[]>(kCapacidadeTexto + kMargem + EspacoLinhaLonga())),
      inicios_(std::make_unique_for_overwrite<std::uint32_t[]>(kMaximoLinhas * kCamposLinha)),
      tamanhos_(std::make_unique_for_overwrite<std::uint8_t[]>(kMaximoLinhas * kCamposLinha)) {
    linhas_.reserve(kMaximoLinhas);
}

void LoteLinhas::Limpa() {
    linhas_.clear();
    inicioTexto_ = 0;
    linhaLonga_ = false;
    primeiroRegistro = 1;
    falha = nullptr;
    ultimo = false;
    erros.Limpa();
    gravados.clear();
    falhaConferencia = nullptr;
    substituicoes.clear();
}

void LoteLinhas::Campos(std::size_t indice, CamposLinha& campos) const {
    const char* texto = texto_.get();
    const std::uint32_t* inicios = inicios_.get() + indice * kCamposLinha;
    const std::uint8_t* tamanhos = tamanhos_.get() + indice * kCamposLinha;
    for (std::size_t i = 0; i < kCamposLinha; ++i)
        campos.campo[i] = std::string_view(texto + inicios[i], tamanhos[i]);
    campos.temApostrofo = linhas_[indice].temApostrofo;
}

std::uint64_t LoteLinhas::Impressao(std::size_t indice) const {
    // Seeds of their own for the two kinds, which never describe the same line.
    constexpr std::uint64_t kSementeTexto = 0x6C696E6861000001ull;
    constexpr std::uint64_t kSementeCampos = 0x6C696E6861000002ull;
    const Linha& linha = linhas_[indice];
    if (linhaLonga_) {
        std::uint64_t impressao = HashBytes({}, kSementeCampos ^ linha.qtdCampos);
        for (std::size_t k = 0; k < linha.qtdCampos; ++k)
            impressao = HashBytes(Campo(indice, k), impressao);
        return impressao;
    }
    const char* texto = texto_.get();
    auto inicio = static_cast<std::size_t>(
        (indice > 0 ? linhas_[indice - 1].bytesLidos : inicioTexto_) - inicioTexto_);
    auto fim = static_cast<std::size_t>(linha.bytesLidos - inicioTexto_);
    if (fim > inicio && texto[fim - 1] == '\n') --fim;
    // The carriage return of a CR LF, and those that the split byte by byte moved behind the
    // line's bytes.
    while (fim > inicio && texto[fim - 1] == '\r')
        --fim;
    return HashBytes({texto + inicio, fim - inicio}, kSementeTexto);
}

DivisorLotes::DivisorLotes(Arquivo& arquivo, InstrucoesMascaras instrucoes,
                           std::size_t tamanhoBlocoLeitura)
    : leitor_(arquivo, tamanhoBlocoLeitura),
      divisor_(kLargurasLinha),
      instrucoes_(ProcessadorTem(instrucoes) ? instrucoes : InstrucoesMascaras::Sse2) {}

std::size_t DivisorLotes::Divide(LoteLinhas& lote, char* texto, std::size_t tamanho,
                                 std::int64_t inicio, std::int64_t inicioConvertido) {
    texto[tamanho] = '\0';
    lote.inicioTexto_ = inicio;
    // The "?" that stand in this text, as places in it.
    relativas_.clear();
    for (std::size_t i = primeiraSubstituicao_; i < substituicoes_.size(); ++i) {
        const std::int64_t lugar = substituicoes_[i] - inicioConvertido;
        if (lugar >= static_cast<std::int64_t>(tamanho)) break;
        if (lugar >= 0) relativas_.push_back(static_cast<std::size_t>(lugar));
    }
    DestinoDivisao destino{lote.linhas_,      lote.inicios_.get(),       lote.tamanhos_.get(),
                           linhasLidas_,      LoteLinhas::kMaximoLinhas, relativas_,
                           lote.substituicoes};
    const Divisao divisao = instrucoes_ == InstrucoesMascaras::Avx2
                                ? DivideAvx2(texto, tamanho, inicio, destino)
                                : DivideSse2(texto, tamanho, inicio, destino);
    if (divisao.fimDeArquivo) acabou_ = true;
    return divisao.tomados;
}

void DivisorLotes::LinhaLonga(LoteLinhas& lote) {
    char* texto = lote.texto_.get();
    char* espaco = texto + LoteLinhas::kCapacidadeTexto + kMargem;
    divisor_.Inicia(espaco);
    // Where the "?" written in place of characters stand among the bytes fed.
    relativas_.clear();
    std::size_t alimentados = 0;
    for (std::string_view pedaco = leitor_.Pedaco(); !pedaco.empty(); pedaco = leitor_.Pedaco()) {
        TomaSubstituicoes();
        const std::int64_t inicioPedaco = leitor_.InicioPedaco();
        const std::int64_t fimPedaco = inicioPedaco + static_cast<std::int64_t>(pedaco.size());
        for (; primeiraSubstituicao_ < substituicoes_.size() &&
               substituicoes_[primeiraSubstituicao_] < fimPedaco;
             ++primeiraSubstituicao_) {
            const std::int64_t lugar = substituicoes_[primeiraSubstituicao_] - inicioPedaco;
            if (lugar >= 0) relativas_.push_back(alimentados + static_cast<std::size_t>(lugar));
        }
        divisor_.Alimenta(pedaco);
        alimentados += pedaco.size();
        if (divisor_.Decidido()) break;
    }
    leitor_.PulaResto();
    divisor_.Termina();
    TomaSubstituicoes();
    DescartaSubstituicoes(leitor_.PosicaoConvertida());
    lote.linhaLonga_ = true;
    const bool completa = divisor_.QtdCampos() == kCamposLinha;
    lote.linhas_.push_back(
        {++linhasLidas_, leitor_.BytesLidos(), static_cast<std::uint32_t>(divisor_.QtdCampos()),
         divisor_.TemApostrofo(), completa ? divisor_.Ignorados() : DadosIgnorados::Nenhum});
    for (std::size_t k = 0; k < divisor_.QtdCampos(); ++k) {
        const std::string_view campo = divisor_.Campo(k);
        lote.inicios_[k] = static_cast<std::uint32_t>(campo.data() - texto);
        lote.tamanhos_[k] = static_cast<std::uint8_t>(campo.size());
    }
    for (const std::size_t lugar : relativas_) {
        const int campo = divisor_.CampoNaPosicao(lugar);
        if (completa && campo >= 0)
            lote.substituicoes.push_back({0, static_cast<std::uint8_t>(campo)});
    }
}

void DivisorLotes::TomaSubstituicoes() {
    leitor_.Leitura().TomaSubstituicoes(substituicoes_);
}

void DivisorLotes::DescartaSubstituicoes(std::int64_t posicao) {
    while (primeiraSubstituicao_ < substituicoes_.size() &&
           substituicoes_[primeiraSubstituicao_] < posicao) {
        ++primeiraSubstituicao_;
    }
    // The places forgotten go once they are most of what is kept.
    if (primeiraSubstituicao_ > 0 && primeiraSubstituicao_ * 2 >= substituicoes_.size()) {
        substituicoes_.erase(
            substituicoes_.begin(),
            substituicoes_.begin() + static_cast<std::ptrdiff_t>(primeiraSubstituicao_));
        primeiraSubstituicao_ = 0;
    }
}

void DivisorLotes::Preenche(LoteLinhas& lote) {
    lote.Limpa();
    lote.primeiroRegistro = registros_ + 1;
    if (acabou_) {
        lote.ultimo = true;
        return;
    }
    char* texto = lote.texto_.get();
    try {
        // The lines left by the batch before come first.
        std::size_t tamanho = sobra_.size();
        std::copy(sobra_.begin(), sobra_.end(), texto);
        sobra_.clear();
        // Where the text begins among the bytes the reading gives.
        const std::int64_t inicioConvertido =
            leitor_.PosicaoConvertida() - static_cast<std::int64_t>(tamanho);
        std::exception_ptr falha;
        try {
            tamanho += leitor_.LeLinhas(texto + tamanho, LoteLinhas::kCapacidadeTexto - tamanho);
        } catch (...) {
            // The lines read before the failure are taken all the same.
            falha = std::current_exception();
        }
        TomaSubstituicoes();
        if (tamanho == 0 && !falha) {
            // No whole line: the end of the file, or a line longer than a batch.
            if (leitor_.ProximaLinha()) {
                LinhaLonga(lote);
            } else {
                lote.ultimo = true;
            }
        } else if (tamanho > 0) {
            // Where the text begins in the file, from where the reading now stands at its end
            // (what a UTF-8 file's conversion shrank is then counted).
            const std::int64_t inicio = leitor_.BytesLidos() - static_cast<std::int64_t>(tamanho);
            const std::size_t tomados = Divide(lote, texto, tamanho, inicio, inicioConvertido);
            DescartaSubstituicoes(inicioConvertido + static_cast<std::int64_t>(tomados));
            if (acabou_) {
                lote.ultimo = true;
            } else if (tomados < tamanho) {
                sobra_.assign(texto + tomados, texto + tamanho);
            }
        }
        if (falha) std::rethrow_exception(falha);
    } catch (...) {
        lote.falha = std::current_exception();
        lote.ultimo = true;
    }
    for (const LoteLinhas::Linha& linha : lote.linhas_)
        if (linha.qtdCampos == kCamposLinha) ++registros_;
}

}  // namespace quenvara
