/*
 * Splits member names at their last separator and builds from the parts the lookup keys, the texts
 * stored in an entry and the extraction folder. Keys and stored paths go through the same change
 * to backslashes, so names written with either slash can match. The safety checks work on text
 * alone and never look at the disk; ExtractFile runs them before it creates a folder.
 */
#include "archive/ArchiveNames.h"

#include <algorithm>

#include "base/SistemaArquivos.h"

namespace quenvara::archive_detail {

namespace {

bool IsNameSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

// Gives the position just after the last separator, 5 for "C:\a\b.txt", or 0 when there is none.
// FolderPart and FilePart both cut here, so together they always make up the whole name.
std::size_t FolderLength(std::string_view name) {
    for (std::size_t i = name.size(); i > 0; --i) {
        if (IsNameSeparator(name[i - 1])) return i;
    }
    return 0;
}

std::string WithBackslashes(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '/', '\\');
    return result;
}

// Dots and spaces alone: "..", "...", ".. " all name a parent folder on some file systems.
bool IsDotsAndSpaces(std::string_view segment) {
    return std::all_of(segment.begin(), segment.end(), [](char c) { return c == '.' || c == ' '; });
}

}  // namespace

std::string_view FolderPart(std::string_view name) {
    return name.substr(0, FolderLength(name));
}

std::string_view FilePart(std::string_view name) {
    return name.substr(FolderLength(name));
}

std::string_view WithoutDrive(std::string_view folder) {
    const std::size_t colon = folder.find(':');
    return colon == std::string_view::npos ? folder : folder.substr(colon + 1);
}

// With `removeDrive`, "C:/docs/a.txt" becomes "\docs\a.txt"; without it the "C:" stays.
std::string KeyOfName(std::string_view name, bool removeDrive) {
    std::string_view folder = FolderPart(name);
    if (removeDrive) folder = WithoutDrive(folder);
    return WithBackslashes(folder) + std::string(FilePart(name));
}

std::string StoredKey(std::string_view filePath, std::string_view fileName) {
    std::string key(filePath);
    key.append(fileName);
    return key;
}

std::string StoredFileName(std::string_view name) {
    // Cut to what the entry's one-byte length can describe, so encoding does not shorten it again.
    return std::string(FilePart(name).substr(0, kMaxStoredText));
}

std::string StoredFilePath(std::string_view name) {
    return WithBackslashes(WithoutDrive(FolderPart(name).substr(0, kMaxStoredText)));
}

bool IsSafeFileName(std::string_view fileName) {
    if (fileName.empty() || IsDotsAndSpaces(fileName)) return false;
    // The explicit length 4 keeps the NUL in the search set; a plain literal would end before it.
    return fileName.find_first_of(std::string_view("\\/:\0", 4)) == std::string_view::npos;
}

bool IsSafeFilePath(std::string_view filePath) {
    if (filePath.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= filePath.size()) {
        std::size_t end = filePath.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = filePath.size();
        const std::string_view segment = filePath.substr(start, end - start);
        // The test for ".." lets through "." and the empty segments left by doubled or trailing
        // separators, which IsDotsAndSpaces alone would refuse. A name such as "a..b" passes
        // because it holds other characters.
        if (segment.find("..") != std::string_view::npos && IsDotsAndSpaces(segment)) return false;
        start = end + 1;
    }
    return true;
}

std::filesystem::path ExtractionFolder(const std::filesystem::path& destFolder,
                                       std::string_view storedPath) {
    using Char = std::filesystem::path::value_type;
    using Text = std::filesystem::path::string_type;
    const Text joined = destFolder.native() + CaminhoDoTexto(storedPath).native();

    Text folder;
    folder.reserve(joined.size());
    for (const Char c : joined) {
        // Runs are reduced across the joint too: "out\" and "\a\" give "out\a" once the trailing
        // backslash is dropped.
        if (c == Char('\\') && !folder.empty() && folder.back() == Char('\\')) continue;
        folder.push_back(c);
    }
    if (!folder.empty() && folder.back() == Char('\\')) folder.pop_back();
    if constexpr (std::filesystem::path::preferred_separator != Char('\\')) {
        std::replace(folder.begin(), folder.end(), Char('\\'),
                     std::filesystem::path::preferred_separator);
    }
    return std::filesystem::path(std::move(folder));
}

bool StaysInside(const std::filesystem::path& destFolder, std::string_view storedPath) {
    using Char = std::filesystem::path::value_type;
    const auto isSeparator = [](Char c) {
        return c == Char('/') || c == std::filesystem::path::preferred_separator;
    };
    // Both sides come from ExtractionFolder, so they are normalised alike and can be compared as
    // text.
    const auto base = ExtractionFolder(destFolder, "").native();
    const auto folder = ExtractionFolder(destFolder, storedPath).native();
    if (base.empty() || folder == base) return true;
    if (folder.size() <= base.size() || folder.compare(0, base.size(), base) != 0) return false;
    // A common prefix is not enough: for base "out", "out/a" has a separator at index 3 and
    // passes, while "outx" has a letter there and fails.
    return isSeparator(base.back()) || isSeparator(folder[base.size()]);
}

}  // namespace quenvara::archive_detail
