// Finding the record file the user named, and its size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quenvara {

// What one look at the file system tells of a named file.
struct ArquivoLocalizado {
    std::filesystem::path caminho;  // the name as found (its letter case may differ)
    bool pasta = false;             // a folder, which is no record file
    bool comum = false;             // a regular file (not a folder, pipe, device or socket)
    std::int64_t tamanho = 0;       // bytes; 0 for anything that has no size
};

// The file of that name, its letter case ignored as on the Windows file system (the exact name
// preferred); nothing when there is none. Folders and files of any kind count.
std::optional<ArquivoLocalizado> LocalizaArquivo(const std::filesystem::path& NomeArquivo);

// Size in bytes of the file, or 0 when there is no such file (or it has no size, as a folder).
std::int64_t TamanhoDoArquivo(const std::filesystem::path& NomeArquivo);

}  // namespace quenvara
