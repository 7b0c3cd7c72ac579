/*
 * Packs a record's cells into one arena run, each as a variable-length byte count followed by its
 * text, and keeps just the run's position per row. Writing measures the record, reserves room
 * once, then fills it. Reading walks the lengths from the first cell, since no cell offsets are
 * stored, and returns views into the arena. Storing a record and making it a row are separate
 * steps.
 */
#include "base/TabelaRegistros.h"

#include <algorithm>

#include "base/CopiaBytesCurtos.h"

namespace quenvara {

namespace {

// Cell lengths are written as variable-length numbers: 7 bits a byte, low bits first.
std::size_t TamanhoDoComprimento(std::size_t n) {
    std::size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

char* EscreveComprimento(char* destino, std::size_t n) {
    // The high bit says another byte follows: 300 is written as 0xAC (low seven bits 0x2C plus the
    // flag), then 0x02. Lengths below 128 take one byte.
    while (n >= 0x80) {
        *destino++ = static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    *destino++ = static_cast<char>(n);
    return destino;
}

const char* LeComprimento(const char* origem, std::size_t& n) {
    n = 0;
    int deslocamento = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*origem++);
        n |= static_cast<std::size_t>(b & 0x7F) << deslocamento;
        if ((b & 0x80) == 0) return origem;
        deslocamento += 7;
    }
}

}  // namespace

std::string_view TabelaRegistros::Celula(int coluna, std::int64_t linha) const {
    if (coluna < 0 || coluna >= kColunasRegistro) return {};
    if (linha < 1 || linha > QtdRegistros()) return {};
    const char* p = arena_.Dados(linhas_[static_cast<std::size_t>(linha - 1)]);
    std::size_t tamanho = 0;
    // Needs no end test: the column was checked above, and Grava writes a length for every column,
    // even for an empty cell.
    for (int c = 0;; ++c) {
        p = LeComprimento(p, tamanho);
        if (c == coluna) return {p, tamanho};
        p += tamanho;
    }
}

VistasRegistro TabelaRegistros::Celulas(std::int64_t linha) const {
    if (linha < 1 || linha > QtdRegistros()) return {};
    return CelulasDe(linhas_[static_cast<std::size_t>(linha - 1)]);
}

VistasRegistro TabelaRegistros::CelulasDe(Gravado gravado) const {
    VistasRegistro celulas{};
    const char* p = arena_.Dados(gravado);
    for (std::string_view& celula : celulas) {
        std::size_t tamanho = 0;
        p = LeComprimento(p, tamanho);
        celula = {p, tamanho};
        p += tamanho;
    }
    return celulas;
}

void TabelaRegistros::Adiciona(const CelulasRegistro& celulas) {
    VistasRegistro vistas;
    std::copy(celulas.begin(), celulas.end(), vistas.begin());
    Adiciona(vistas);
}

void TabelaRegistros::Adiciona(const VistasRegistro& celulas) {
    AcrescentaGravado(Grava(gravador_, celulas));
}

TabelaRegistros::Gravado TabelaRegistros::Grava(Gravador& gravador, const VistasRegistro& celulas) {
    std::size_t total = 0;
    for (const std::string_view celula : celulas) {
        // This sum must equal what the second loop writes, length bytes included, or the cells
        // would overrun the reserved room.
        total += TamanhoDoComprimento(celula.size()) + celula.size();
    }
    auto [posicao, destino] = arena_.Reserva(gravador.cursor_, total);
    for (const std::string_view celula : celulas) {
        destino = EscreveComprimento(destino, celula.size());
        CopiaBytesCurtos(destino, celula.data(), celula.size());
        destino += celula.size();
    }
    return posicao;
}

void TabelaRegistros::Limpa() {
    arena_.Limpa();
    // A Gravador is good only until the table is emptied, so the table's own one is renewed with
    // the arena.
    gravador_ = Gravador();
    linhas_.clear();
}

std::size_t TabelaRegistros::BytesOcupados() const {
    return arena_.BytesReservados() + linhas_.BytesReservados();
}

}  // namespace quenvara
