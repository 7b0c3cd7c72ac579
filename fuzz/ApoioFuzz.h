// Shared by the fuzz targets: a private folder for the files a run writes, checks that stop the
// run with a message, the texts a failure may carry, and the archive trailer's CRC-32 put right
// after a mutation so that the fuzzer gets past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quenvara::fuzz {

// A folder of this process's own under the system's temporary folder, removed at exit.
const std::filesystem::path& PastaPrivada();

// Writes the bytes into a file, replacing it.
void Grava(const std::filesystem::path& caminho, const std::uint8_t* dados, std::size_t tamanho);

// Names directly in a folder, sorted.
std::vector<std::string> Conteudo(const std::filesystem::path& pasta);

// Removes everything inside a folder (the folder stays).
void Esvazia(const std::filesystem::path& pasta);

// Stops the run with a message: the fuzzer keeps the input that got here.
[[noreturn]] void Falhou(std::string_view oQue);
inline void Exige(bool condicao, std::string_view oQue) {
    if (!condicao) Falhou(oQue);
}

// Whether a failure text is one the program may show: a fixed text of the archive component
// (with its name or number filled in) or a file-system failure naming the file.
bool TextoDeFalhaConhecido(std::string_view texto);

// Sets the archive's CRC-32 (the first field of the 36-byte trailer at the end) to the CRC of
// every byte before the trailer, as the writer does. Shorter inputs stay as they are.
void CorrigeCrcArquivo(std::uint8_t* dados, std::size_t tamanho);

// libFuzzer's own mutation of an archive, then, seven times in eight, its CRC set right so that
// the reading gets past the check to what the mutation changed.
std::size_t MutaArquivo(std::uint8_t* dados, std::size_t tamanho, std::size_t maximo,
                        unsigned int semente);

}  // namespace quenvara::fuzz
