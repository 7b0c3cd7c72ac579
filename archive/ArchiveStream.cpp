/*
 * Gives memory the same read, write and seek behaviour as a file, over bytes the stream owns or
 * bytes it only views. Each read or write moves the shared position; seeking past the end is
 * allowed, and reading there returns 0.
 */
#include "archive/ArchiveStream.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace quenvara {

std::size_t TArchiveMemoryStream::Read(void* Buffer, std::size_t Count) {
    if (position_ >= bytes_.size()) return 0;
    const std::size_t got = std::min(Count, bytes_.size() - position_);
    std::memcpy(Buffer, bytes_.data() + position_, got);
    position_ += got;
    return got;
}

void TArchiveMemoryStream::Write(const void* Buffer, std::size_t Count) {
    if (Count == 0) return;
    // Writing past the end fills the gap with zeros: 3 bytes, position 5 and 2 new bytes give 7.
    if (position_ > bytes_.size()) bytes_.resize(position_, '\0');
    // Only bytes that exist are replaced and the rest extends the text: 5 bytes written at
    // position 2 of 4 overwrite 2 and leave 7.
    const std::size_t overwritten = std::min(Count, bytes_.size() - position_);
    const auto* source = static_cast<const char*>(Buffer);
    bytes_.replace(position_, overwritten, source, Count);
    position_ += Count;
}

void TArchiveMemoryStream::Seek(std::int64_t Position) {
    if (Position < 0) throw std::invalid_argument("negative stream position");
    position_ = static_cast<std::size_t>(Position);
}

std::size_t TArchiveViewStream::Read(void* Buffer, std::size_t Count) {
    if (position_ >= bytes_.size()) return 0;
    const std::size_t got = std::min(Count, bytes_.size() - position_);
    std::memcpy(Buffer, bytes_.data() + position_, got);
    position_ += got;
    return got;
}

void TArchiveViewStream::Write(const void*, std::size_t) {
    throw std::logic_error("a read-only stream is not written");
}

void TArchiveViewStream::Seek(std::int64_t Position) {
    if (Position < 0) throw std::invalid_argument("negative stream position");
    position_ = static_cast<std::size_t>(Position);
}

}  // namespace quenvara
