// The byte scrambling of the import file, shared with the outside system. Applying it twice
// with the same key gives back the original bytes.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quenvara {

// The fixed key the outside system uses too (a build setting).
extern const std::uint16_t ChaveEmbaralhamento;

// Scrambles `tamanho` bytes in place; `posicao` is the offset of the first one in the file.
void EmbaralhaBytes(unsigned char* bytes, std::size_t tamanho, std::uint64_t posicao,
                    std::uint16_t chave);

// Scrambles the whole file `origem` into `destino`, created or replaced.
void EmbaralhaArquivo(const std::filesystem::path& origem, const std::filesystem::path& destino,
                      std::uint16_t chave);

}  // namespace quenvara
