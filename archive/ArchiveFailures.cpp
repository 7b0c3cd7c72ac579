/*
 * Turns the fixed failure patterns into thrown ArchiveFailure exceptions: the named and indexed
 * forms fill one marker first, and a file path goes through the named form as text.
 */
#include "archive/ArchiveFailures.h"

#include <string>

#include "archive/ZLIBArchive.h"
#include "base/SistemaArquivos.h"

namespace quenvara::archive_detail {

namespace {

// Replaces just the first marker, so "File (%d) is corrupt" with 3 gives "File (3) is corrupt"; a
// pattern without it stays unchanged.
std::string Substitute(std::string_view pattern, std::string_view marker, std::string_view value) {
    std::string text(pattern);
    const std::size_t at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}

}  // namespace

void Raise(std::string_view text) {
    throw ArchiveFailure(text);
}

void RaiseNamed(std::string_view pattern, std::string_view name) {
    throw ArchiveFailure(Substitute(pattern, "%s", name));
}

void RaiseNamedFile(std::string_view pattern, const std::filesystem::path& file) {
    RaiseNamed(pattern, TextoDoCaminho(file));
}

void RaiseIndexed(std::string_view pattern, int index) {
    throw ArchiveFailure(Substitute(pattern, "%d", std::to_string(index)));
}

}  // namespace quenvara::archive_detail
