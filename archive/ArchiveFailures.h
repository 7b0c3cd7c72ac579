// The component's fixed failure texts and the helpers that raise them.
#pragma once

#include <filesystem>
#include <string_view>

namespace quenvara::archive_detail {

inline constexpr std::string_view kNoArchiveOpen = "No archive is currently open";
inline constexpr std::string_view kIndexOutOfBounds = "Index out of bounds";
inline constexpr std::string_view kArchiveNotFound = "Archive file not found";
inline constexpr std::string_view kUnableToOpenFile = "Unable to open file (%s)";
inline constexpr std::string_view kArchiveCorrupted = "The archive file appears to be corrupted";
inline constexpr std::string_view kUnableToReadList = "Unable to read archive file list";
inline constexpr std::string_view kFileNotInArchive = "File not found in archive";
inline constexpr std::string_view kUnableToCreatePath = "Unable to create destination path";
inline constexpr std::string_view kFileCorrupt = "File (%d) is corrupt";
inline constexpr std::string_view kFileFailedCrc = "File (%d) failed CRC check";
inline constexpr std::string_view kFileAlreadyExists = "File already exists";
inline constexpr std::string_view kUnsafeFileName = "Unsafe file name in archive (%s)";
inline constexpr std::string_view kUnableToCompress = "Unable to compress file (%s)";

[[noreturn]] void Raise(std::string_view text);
// Raises `pattern` with its "%s" replaced by `name` (cp1252).
[[noreturn]] void RaiseNamed(std::string_view pattern, std::string_view name);
[[noreturn]] void RaiseNamedFile(std::string_view pattern, const std::filesystem::path& file);
// Raises `pattern` with its "%d" replaced by `index` in decimal.
[[noreturn]] void RaiseIndexed(std::string_view pattern, int index);

}  // namespace quenvara::archive_detail
