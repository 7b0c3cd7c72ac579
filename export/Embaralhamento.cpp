/*
 * Scrambles bytes with a mask taken from the key and the byte's offset in the file, then inverts
 * them. The file version reads block by block and passes on the running offset, so the result does
 * not depend on where the blocks are cut.
 */
#include "export/Embaralhamento.h"

#include <vector>

#include "base/Arquivo.h"

#ifndef QUENVARA_CHAVE_EMBARALHAMENTO
#error "QUENVARA_CHAVE_EMBARALHAMENTO must be set by the build"
#endif

namespace quenvara {

const std::uint16_t ChaveEmbaralhamento = QUENVARA_CHAVE_EMBARALHAMENTO;

void EmbaralhaBytes(unsigned char* bytes, std::size_t tamanho, std::uint64_t posicao,
                    std::uint16_t chave) {
    for (std::size_t i = 0; i < tamanho; ++i) {
        const unsigned deslocamento = static_cast<unsigned>((posicao + i) % 32);
        const auto mascara =
            static_cast<unsigned char>((std::uint32_t{chave} >> deslocamento) & 0xFF);
        // With key 0x1234 at offset 4 the mask is 0x23: 0x41 becomes 0x9D, and 0x9D becomes 0x41
        // again, since the two inversions cancel out as the two XORs do.
        bytes[i] = static_cast<unsigned char>(~(bytes[i] ^ mascara));
    }
}

void EmbaralhaArquivo(const std::filesystem::path& origem, const std::filesystem::path& destino,
                      std::uint16_t chave) {
    Arquivo entrada = Arquivo::Abre(origem, Arquivo::Modo::LeituraCompartilhada);
    Arquivo saida = Arquivo::Abre(destino, Arquivo::Modo::Escrita);
    // A multiple of 32, up to a megabyte, and no larger than a small file needs.
    const std::int64_t tamanho = entrada.Tamanho();
    std::size_t tamanhoBloco = std::size_t{1} << 20;
    if (tamanho >= 0 && static_cast<std::uint64_t>(tamanho) < tamanhoBloco) {
        // 100 bytes give a block of 128; an empty file still gives 32, so the buffer is never of
        // size zero.
        tamanhoBloco = (static_cast<std::size_t>(tamanho) / 32 + 1) * 32;
    }
    std::vector<unsigned char> bloco(tamanhoBloco);
    std::uint64_t posicao = 0;
    for (;;) {
        const std::size_t lidos = entrada.Le(bloco.data(), bloco.size());
        if (lidos == 0) break;
        EmbaralhaBytes(bloco.data(), lidos, posicao, chave);
        saida.Escreve(bloco.data(), lidos);
        // Advances by what was read, not by the block's size, which keeps the mask in step after a
        // short read.
        posicao += lidos;
    }
    saida.Fecha();
}

}  // namespace quenvara
