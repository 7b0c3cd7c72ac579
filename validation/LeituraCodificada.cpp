/*
 * Reads file bytes straight into the caller's buffer and turns them into cp1252 there, in place.
 * The first Le looks for a mark; without one, Trata passes bytes through until the first high
 * byte, where Decide settles modo_. A character cut by the end of a read waits in pendentes_, is
 * completed by TrataPendentes into saida_, and is handed out by Entrega before the file is read
 * again.
 */
#include "validation/LeituraCodificada.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "validation/ConversaoUtf16.h"
#include "validation/ConversaoUtf8.h"

namespace quenvara {

namespace {

constexpr char kMarca[] = "\xEF\xBB\xBF";
// Leaves out the terminating zero that kMarca also holds.
constexpr std::size_t kTamanhoMarca = 3;
// Block of the reading ahead that decides a file's encoding.
constexpr std::size_t kBlocoAntecipado = std::size_t{256} << 10;

}  // namespace

const char* NomeCodificacao(CodificacaoArquivo codificacao) {
    switch (codificacao) {
        case CodificacaoArquivo::Utf8:
            return "UTF-8";
        case CodificacaoArquivo::Utf16LE:
            return "UTF-16LE";
        case CodificacaoArquivo::Utf16BE:
            return "UTF-16BE";
        case CodificacaoArquivo::Windows1252:
            break;
    }
    return "Windows-1252";
}

std::size_t LeituraCodificada::Le(char* destino, std::size_t capacidade) {
    if (capacidade == 0) return 0;
    if (modo_ == Modo::Inicio) ProcuraMarca();
    for (;;) {
        // Converted bytes go out first, then waiting ones, then new ones from the file: any other
        // order would shuffle the text. With room for one byte and the file at C3 A9, the read
        // takes C3, nothing comes out, and the next rounds complete the character through saida_.
        if (qtdSaida_ > 0) return Entrega(destino, capacidade);
        if (qtdPendentes_ > 0) {
            TrataPendentes();
            continue;
        }
        const std::size_t lidos = LeDoArquivo(destino, capacidade);
        if (lidos == 0) return 0;
        const std::size_t prontos = Trata(destino, lidos, false);
        // pendentes_ was empty before this read, so what it holds now was held back from it: of 10
        // bytes read with the last one beginning a character, 9 are counted.
        bytesEntregues_ += static_cast<std::int64_t>(lidos - qtdPendentes_);
        bytesDados_ += static_cast<std::int64_t>(prontos);
        // Nothing comes out when the bytes read only begin a character.
        if (prontos > 0) return prontos;
    }
}

void LeituraCodificada::TomaSubstituicoes(std::vector<std::int64_t>& destino) {
    destino.insert(destino.end(), posicoes_.begin(), posicoes_.end());
    posicoes_.clear();
}

void LeituraCodificada::Conclui() {
    guardaPosicoes_ = false;
    posicoes_.clear();
    // While the mode is still Indefinido the reading goes on, since a later high byte can still
    // settle the encoding.
    if (modo_ == Modo::Windows1252) return;
    std::vector<char> bloco(kBlocoAntecipado);
    while (Le(bloco.data(), bloco.size()) > 0) {
    }
}

std::size_t LeituraCodificada::LeDoArquivo(char* destino, std::size_t tamanho) {
    const std::size_t lidos = arquivo_.Le(destino, tamanho);
    bytesDoArquivo_ += static_cast<std::int64_t>(lidos);
    return lidos;
}

void LeituraCodificada::ProcuraMarca() {
    qtdPendentes_ = LeDoArquivo(pendentes_, kTamanhoMarca);
    const auto* b = reinterpret_cast<const unsigned char*>(pendentes_);
    if (qtdPendentes_ == kTamanhoMarca && std::memcmp(pendentes_, kMarca, kTamanhoMarca) == 0) {
        qtdPendentes_ = 0;
        bytesEntregues_ = kTamanhoMarca;
        modo_ = Modo::Utf8;
    } else if (qtdPendentes_ >= 2 &&
               ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        modo_ = b[0] == 0xFF ? Modo::Utf16LE : Modo::Utf16BE;
        // The byte read after the mark begins the text.
        qtdPendentes_ -= 2;
        std::memmove(pendentes_, pendentes_ + 2, qtdPendentes_);
        bytesEntregues_ = 2;
    } else {
        // The bytes read stay in pendentes_ and pass through TrataPendentes and Trata like any
        // others, so a high byte among them still leads to Decide.
        modo_ = Modo::Indefinido;
    }
}

std::size_t LeituraCodificada::Trata(char* bytes, std::size_t tamanho, bool final) {
    switch (modo_) {
        case Modo::Inicio:
        case Modo::Indefinido: {
            const std::size_t alto = PrimeiroByteAlto(bytes, tamanho);
            if (alto == tamanho) return tamanho;
            Decide(bytes + alto, tamanho - alto);
            if (modo_ == Modo::Windows1252) return tamanho;
            return alto + Converte(bytes + alto, tamanho - alto, final, alto);
        }
        case Modo::Windows1252:
            return tamanho;
        case Modo::Utf8:
        case Modo::Utf16LE:
        case Modo::Utf16BE:
            return Converte(bytes, tamanho, final, 0);
    }
    return tamanho;
}

void LeituraCodificada::Decide(const char* resto, std::size_t tamanho) {
    ValidadorUtf8 validador;
    bool utf8 = validador.Alimenta(resto, tamanho);
    if (utf8) {
        // The read-ahead calls arquivo_.Le directly, which keeps it out of bytesDoArquivo_, and
        // must end back at this position, where the next LeDoArquivo continues.
        const std::int64_t volta = arquivo_.Posicao();
        std::vector<char> bloco(kBlocoAntecipado);
        while (utf8) {
            const std::size_t lidos = arquivo_.Le(bloco.data(), bloco.size());
            if (lidos == 0) break;
            utf8 = validador.Alimenta(bloco.data(), lidos);
        }
        // The validator carries its state from block to block, so a character split between two is
        // judged whole; one cut off by the end of the file makes the file Windows-1252.
        utf8 = utf8 && validador.Completo();
        arquivo_.Posiciona(volta);
    }
    modo_ = utf8 ? Modo::Utf8 : Modo::Windows1252;
}

std::size_t LeituraCodificada::Converte(char* bytes, std::size_t tamanho, bool final,
                                        std::size_t antes) {
    std::vector<std::size_t>* posicoes = guardaPosicoes_ ? &relativas_ : nullptr;
    relativas_.clear();
    const TrechoConvertido trecho =
        modo_ == Modo::Utf8
            ? ConverteUtf8EmCp1252(bytes, tamanho, final, posicoes)
            : ConverteUtf16EmCp1252(bytes, tamanho, final, modo_ == Modo::Utf16BE, posicoes);
    substituidos_ += trecho.substituidos;
    // What is made now is given next: from bytesDados_ on.
    for (const std::size_t relativa : relativas_) {
        // This needs bytesDados_ not yet advanced for these bytes and saida_ empty, as both paths
        // from Le ensure. With 100 bytes given, 5 plain ones before and a "?" at 2, the place is
        // 107.
        posicoes_.push_back(bytesDados_ + static_cast<std::int64_t>(antes + relativa));
    }
    qtdPendentes_ = tamanho - trecho.consumidos;
    // The tail must fit the four bytes of pendentes_, and is still intact only because the
    // converted text does not reach past the bytes consumed.
    std::memcpy(pendentes_, bytes + trecho.consumidos, qtdPendentes_);
    return trecho.saida;
}

void LeituraCodificada::TrataPendentes() {
    // An unfinished character needs at most three bytes more: the waiting ones and what the
    // file has after them, up to four bytes, are converted here on their own.
    char trecho[sizeof pendentes_];
    const std::size_t pendentes = qtdPendentes_;
    std::memcpy(trecho, pendentes_, pendentes);
    // Cleared before Trata, which refills it only when a character is again unfinished; a stale
    // count would make the same bytes be converted twice.
    qtdPendentes_ = 0;
    const std::size_t pedidos = sizeof trecho - pendentes;
    const std::size_t lidos = LeDoArquivo(trecho + pendentes, pedidos);
    // Fewer bytes than asked for is taken as the end of the file, so a character still unfinished
    // is not left waiting again.
    qtdSaida_ = Trata(trecho, pendentes + lidos, lidos < pedidos);
    // With C3 waiting and A9 41 C3 read after it, two bytes come out, the last C3 waits again and
    // `bytesSaida_` is 3. Entrega, asked for one byte at a time, then counts 1 and 2.
    bytesSaida_ = pendentes + lidos - qtdPendentes_;
    std::memcpy(saida_, trecho, qtdSaida_);
}

std::size_t LeituraCodificada::Entrega(char* destino, std::size_t capacidade) {
    const std::size_t quantos = std::min(qtdSaida_, capacidade);
    std::memcpy(destino, saida_, quantos);
    std::memmove(saida_, saida_ + quantos, qtdSaida_ - quantos);
    qtdSaida_ -= quantos;
    bytesDados_ += static_cast<std::int64_t>(quantos);
    // A byte given stands for one byte of the file, the last one for all that are left.
    const std::size_t bytes = qtdSaida_ == 0 ? bytesSaida_ : quantos;
    bytesSaida_ -= bytes;
    bytesEntregues_ += static_cast<std::int64_t>(bytes);
    return quantos;
}

}  // namespace quenvara
