#include "validation/LeitorLinhas.h"

#include <cstring>
#include <string>

#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

namespace quenvara {

namespace {

constexpr char kFimDeArquivo = 26;

}  // namespace

LeitorLinhas::LeitorLinhas(Arquivo& arquivo, std::size_t tamanhoBloco)
    : arquivo_(arquivo), leitura_(arquivo), tamanhoInicial_(arquivo.Tamanho()) {
    // A small file needs no block larger than itself (one byte more finds its end at once).
    std::size_t bloco = tamanhoBloco > 0 ? tamanhoBloco : 1;
    if (tamanhoInicial_ > 0 && static_cast<std::uint64_t>(tamanhoInicial_) < bloco) {
        bloco = static_cast<std::size_t>(tamanhoInicial_) + 1;
    }
    bloco_.resize(bloco);
}

std::size_t LeitorLinhas::LeBytes(char* destino, std::size_t tamanho) {
    const std::size_t lidos = leitura_.Le(destino, tamanho);
    entregues_ += static_cast<std::int64_t>(lidos);
    if (lidos == 0 && leitura_.BytesDoArquivo() < tamanhoInicial_) {
        std::string texto;
        texto.append("Não foi possível ler o arquivo \""_cp);
        texto.append(TextoDoCaminho(arquivo_.Caminho()));
        texto.append("\": o arquivo ficou menor enquanto era lido"_cp);
        throw Falha(std::move(texto));
    }
    return lidos;
}

bool LeitorLinhas::TemByte() {
    if (pos_ < fim_) return true;
    base_ += static_cast<std::int64_t>(fim_);
    pos_ = 0;
    fim_ = 0;
    lfValido_ = false;
    fim_ = LeBytes(bloco_.data(), bloco_.size());
    return fim_ > 0;
}

std::size_t LeitorLinhas::LeLinhas(char* destino, std::size_t capacidade) {
    PulaResto();
    if (acabou_ || capacidade == 0) return 0;
    const std::size_t pendentes = fim_ - pos_;
    std::size_t n = pendentes < capacidade ? pendentes : capacidade;
    std::memcpy(destino, bloco_.data() + pos_, n);
    const bool doBloco = n < pendentes;  // the block alone filled `destino`
    bool fimDoArquivo = false;
    if (!doBloco) {
        // The block is handed over whole; the file is read on straight into `destino`.
        base_ += static_cast<std::int64_t>(fim_);
        pos_ = 0;
        fim_ = 0;
        lfValido_ = false;
        while (n < capacidade) {
            const std::size_t pedido = capacidade - n;
            const std::size_t lidos = LeBytes(destino + n, pedido);
            if (lidos == 0) {
                fimDoArquivo = true;
                break;
            }
            n += lidos;
            base_ += static_cast<std::int64_t>(lidos);
            // The end is near: the next call finds it, after the lines read now.
            if (lidos < pedido) break;
        }
    }

    // Up to the last line feed; the file's last line also without one.
    std::size_t inteiras = n;
    while (inteiras > 0 && destino[inteiras - 1] != '\n')
        --inteiras;
    if (fimDoArquivo) inteiras = n;
    if (doBloco) {
        pos_ += inteiras;
        return inteiras;
    }
    // What follows the whole lines waits in the block for the next call.
    const std::size_t resto = n - inteiras;
    if (resto > bloco_.size()) bloco_.resize(resto);
    std::memcpy(bloco_.data(), destino + inteiras, resto);
    base_ -= static_cast<std::int64_t>(resto);
    fim_ = resto;
    return inteiras;
}

bool LeitorLinhas::ProximaLinha() {
    PulaResto();
    if (acabou_) return false;
    if (!TemByte() || bloco_[pos_] == kFimDeArquivo) {
        acabou_ = true;
        return false;
    }
    naLinha_ = true;
    return true;
}

std::string_view LeitorLinhas::Pedaco() {
    while (naLinha_) {
        if (!TemByte()) {
            naLinha_ = false;
            break;
        }
        const char* inicio = bloco_.data() + pos_;
        if (!lfValido_ || proximoLf_ < pos_) {
            const void* lf = std::memchr(inicio, '\n', fim_ - pos_);
            proximoLf_ =
                lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bloco_.data()) : fim_;
            lfValido_ = true;
        }
        const std::size_t ate = proximoLf_ - pos_;
        const void* cr = std::memchr(inicio, '\r', ate);
        if (cr != nullptr) {
            // A carriage return never belongs to the line: before a line feed it is part of the
            // line end, elsewhere it is dropped.
            const auto tamanho = static_cast<std::size_t>(static_cast<const char*>(cr) - inicio);
            const std::int64_t inicioPedaco = entregues_ - static_cast<std::int64_t>(fim_ - pos_);
            pos_ += tamanho + 1;
            if (tamanho > 0) {
                inicioPedaco_ = inicioPedaco;
                return {inicio, tamanho};
            }
            continue;
        }
        const std::int64_t inicioPedaco = entregues_ - static_cast<std::int64_t>(fim_ - pos_);
        pos_ = proximoLf_;
        if (pos_ < fim_) {  // the line feed
            ++pos_;
            naLinha_ = false;
        }
        if (ate > 0) {
            inicioPedaco_ = inicioPedaco;
            return {inicio, ate};
        }
    }
    return {};
}

void LeitorLinhas::PulaResto() {
    while (naLinha_) {
        if (!TemByte()) {
            naLinha_ = false;
            return;
        }
        const void* lf = std::memchr(bloco_.data() + pos_, '\n', fim_ - pos_);
        if (lf == nullptr) {
            pos_ = fim_;
        } else {
            pos_ = static_cast<std::size_t>(static_cast<const char*>(lf) - bloco_.data()) + 1;
            naLinha_ = false;
        }
    }
}

}  // namespace quenvara
