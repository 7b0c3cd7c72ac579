// Member names: the folder and file parts of a name, keys, the texts stored in an entry and the
// folder a member is extracted into.
//
// The folder part of a name is everything up to and including its last "\", "/" or ":"; the file
// part is what follows. Stored folder paths always use "\".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quenvara::archive_detail {

inline constexpr std::size_t kMaxStoredText = 255;

std::string_view FolderPart(std::string_view name);
std::string_view FilePart(std::string_view name);

// The text after its first ":" (the whole text when it has none).
std::string_view WithoutDrive(std::string_view folder);

// The key a caller's name stands for: its folder part ("/" counted as "\"; the drive removed
// when `removeDrive`) followed by its file part.
std::string KeyOfName(std::string_view name, bool removeDrive);

// The key of a stored entry: its folder path followed by its file name.
std::string StoredKey(std::string_view filePath, std::string_view fileName);

// The texts an entry stores for a file added under `name`.
std::string StoredFileName(std::string_view name);
std::string StoredFilePath(std::string_view name);

// Whether a stored file name can be written inside a folder and nowhere else: not empty, not
// made of dots and spaces only, without "\", "/", ":" or NUL.
bool IsSafeFileName(std::string_view fileName);
// Whether a stored folder path stays below the folder it is appended to: no segment of dots
// (and spaces) going up, no ":" or NUL.
bool IsSafeFilePath(std::string_view filePath);

// Whether the folder a member with `storedPath` is written into (ExtractionFolder) is
// `destFolder` itself or lies below it. A stored path is appended to the destination without a
// separator, so one that does not begin with a separator would extend the destination's own
// name and land beside it ("dest" + "x\" is "destx").
bool StaysInside(const std::filesystem::path& destFolder, std::string_view storedPath);

// The folder a member is written into: `destFolder` followed directly by `storedPath`, every
// run of backslashes reduced to one and one trailing backslash removed; a remaining "\" is a
// folder separator. Empty when nothing is left.
std::filesystem::path ExtractionFolder(const std::filesystem::path& destFolder,
                                       std::string_view storedPath);

}  // namespace quenvara::archive_detail
