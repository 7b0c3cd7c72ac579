// The byte layout of registry entries and of the trailer, and the CRC-32 of the format.
#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "archive/ZLIBArchive.h"

namespace quenvara {

namespace {

constexpr std::size_t kTextField = 256;

// Writes the lowest byte first whatever the machine's own byte order: 0x01020304 is stored as 04
// 03 02 01.
void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one and undoes
    // PutU32.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

void PutI32(std::uint8_t* at, std::int32_t value) {
    PutU32(at, static_cast<std::uint32_t>(value));
}

std::int32_t GetI32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(GetU32(at));
}

// A length byte and up to 255 characters; the rest of the field stays zero.
void PutText(std::uint8_t* at, const std::string& text) {
    // The length must fit in one byte, so a longer text is cut to 255. The zeros after the text
    // come from the caller's zeroed array, not from here.
    const std::size_t length = std::min<std::size_t>(text.size(), kTextField - 1);
    at[0] = static_cast<std::uint8_t>(length);
    std::memcpy(at + 1, text.data(), length);
}

std::string GetText(const std::uint8_t* at) {
    // The length byte is at most 255, so the read cannot leave the 256-byte field, even when the
    // bytes are damaged. A NUL inside the text is kept.
    return std::string(reinterpret_cast<const char*>(at + 1), at[0]);
}

}  // namespace

// The offsets here and in Decode are the file format and must change together: two text fields at
// 0 and 256, four 32-bit numbers from 512, then two single bytes.
std::array<std::uint8_t, kArchiveEntrySize> TArchiveEntry::Encode() const {
    std::array<std::uint8_t, kArchiveEntrySize> bytes{};
    PutText(bytes.data(), FileName);
    PutText(bytes.data() + 256, FilePath);
    PutI32(bytes.data() + 512, FileSize);
    PutI32(bytes.data() + 516, StoredSize);
    PutI32(bytes.data() + 520, DataOffset);
    PutU32(bytes.data() + 524, FileCrc);
    bytes[528] = StoredRaw;
    bytes[529] = Level;
    return bytes;
}

// Needs kArchiveEntrySize readable bytes and checks no values. A damaged entry can yield negative
// sizes or offsets, which is why ExtractToStream tests them before seeking.
TArchiveEntry TArchiveEntry::Decode(const std::uint8_t* bytes) {
    TArchiveEntry entry;
    entry.FileName = GetText(bytes);
    entry.FilePath = GetText(bytes + 256);
    entry.FileSize = GetI32(bytes + 512);
    entry.StoredSize = GetI32(bytes + 516);
    entry.DataOffset = GetI32(bytes + 520);
    entry.FileCrc = GetU32(bytes + 524);
    entry.StoredRaw = bytes[528];
    entry.Level = bytes[529];
    return entry;
}

std::array<std::uint8_t, kArchiveTrailerSize> TArchiveTrailer::Encode() const {
    std::array<std::uint8_t, kArchiveTrailerSize> bytes{};
    PutU32(bytes.data(), ArchiveCrc);
    PutI32(bytes.data() + 4, EntryCount);
    PutI32(bytes.data() + 8, FormatMark);
    PutI32(bytes.data() + 12, RegistrySize);
    PutI32(bytes.data() + 16, RegistryOffset);
    bytes[20] = RegistryCompressed;
    return bytes;
}

TArchiveTrailer TArchiveTrailer::Decode(const std::uint8_t* bytes) {
    TArchiveTrailer trailer;
    trailer.ArchiveCrc = GetU32(bytes);
    trailer.EntryCount = GetI32(bytes + 4);
    trailer.FormatMark = GetI32(bytes + 8);
    trailer.RegistrySize = GetI32(bytes + 12);
    trailer.RegistryOffset = GetI32(bytes + 16);
    trailer.RegistryCompressed = bytes[20];
    return trailer;
}

// Passing an earlier result as `crc` continues that checksum, so chunks can be fed one after
// another starting from 0. With no bytes the value comes back unchanged.
std::uint32_t ArchiveCrc32(std::uint32_t crc, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const Bytef*>(data);
    uLong value = crc;
    while (size > 0) {
        // zlib takes the length as uInt, which can be narrower than size_t, so large blocks go in
        // slices of 1 GiB: 2.5 GiB takes three calls.
        const auto slice = static_cast<uInt>(std::min<std::size_t>(size, std::size_t{1} << 30));
        value = crc32(value, bytes, slice);
        bytes += slice;
        size -= slice;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace quenvara
