// Finding the record file the user named, and its size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace quenvara {

// The file of that name, its letter case ignored as on the Windows file system (the exact name
// preferred); nothing when there is none. Folders and files of any kind count.
std::optional<std::filesystem::path> LocalizaArquivo(const std::filesystem::path& NomeArquivo);

// Size in bytes of the file, or 0 when there is no such file (or it has no size, as a folder).
std::int64_t TamanhoDoArquivo(const std::filesystem::path& NomeArquivo);

}  // namespace quenvara
