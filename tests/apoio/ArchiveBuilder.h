// Archive bytes built by hand for the archive tests, independently of the component: zlib
// streams straight from zlib, entries and trailers laid out field by field.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "base/Falha.h"

namespace quenvara::teste {

inline std::string ZlibStream(std::string_view data, int level = Z_DEFAULT_COMPRESSION) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  level) != Z_OK) {
        throw std::runtime_error("compress2 failed");
    }
    out.resize(size);
    return out;
}

inline std::string Inflated(std::string_view stream, std::size_t size) {
    std::string out(size, '\0');
    uLongf got = static_cast<uLongf>(size);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &got,
                   reinterpret_cast<const Bytef*>(stream.data()),
                   static_cast<uLong>(stream.size())) != Z_OK ||
        got != size) {
        throw std::runtime_error("uncompress failed");
    }
    return out;
}

inline std::uint32_t Crc(std::string_view data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

inline std::string U32(std::uint32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

inline std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A 256-byte text field: length byte, the characters, zeros.
inline std::string TextField(std::string_view text) {
    std::string field(256, '\0');
    field[0] = static_cast<char>(text.size());
    field.replace(1, text.size(), text);
    return field;
}

struct RawEntry {
    std::string fileName;
    std::string filePath;
    std::int32_t fileSize = 0;
    std::int32_t storedSize = 0;
    std::int32_t dataOffset = 0;
    std::uint32_t fileCrc = 0;
    std::uint8_t storedRaw = 0;
    std::uint8_t level = 0;

    std::string Bytes() const {
        std::string out = TextField(fileName) + TextField(filePath);
        out += U32(static_cast<std::uint32_t>(fileSize));
        out += U32(static_cast<std::uint32_t>(storedSize));
        out += U32(static_cast<std::uint32_t>(dataOffset));
        out += U32(fileCrc);
        out += static_cast<char>(storedRaw);
        out += static_cast<char>(level);
        out += std::string(2, '\0');
        return out;
    }
};

inline std::string TrailerBytes(std::uint32_t crc, std::int32_t count, std::int32_t registrySize,
                                std::int32_t registryOffset, std::uint8_t compressed) {
    std::string out = U32(crc) + U32(static_cast<std::uint32_t>(count)) + U32(1) +
                      U32(static_cast<std::uint32_t>(registrySize)) +
                      U32(static_cast<std::uint32_t>(registryOffset));
    out += static_cast<char>(compressed);
    out += std::string(15, '\0');
    return out;
}

// Lays out an archive: member data, registry, trailer with a correct CRC. Fields can be bent
// before Build to make damaged archives.
struct ArchiveBuilder {
    std::string data;
    std::vector<RawEntry> entries;
    bool compressRegistry = true;
    // Replaces the trailer's entry count when set (for registries that lie about their size).
    std::optional<std::int32_t> claimedCount;
    // Replaces the registry's bytes as written (for damaged registries).
    std::optional<std::string> registryBytes;

    // Adds a member the way the writer stores it: compressed when that is shorter.
    RawEntry& Add(std::string_view name, std::string_view bytes, std::string_view path = "") {
        RawEntry entry;
        entry.fileName = name;
        entry.filePath = path;
        entry.fileSize = static_cast<std::int32_t>(bytes.size());
        entry.fileCrc = Crc(bytes);
        entry.dataOffset = static_cast<std::int32_t>(data.size());
        const std::string stream = ZlibStream(bytes);
        if (stream.size() < bytes.size()) {
            data += stream;
            entry.storedSize = static_cast<std::int32_t>(stream.size());
            entry.level = 2;
        } else {
            data += bytes;
            entry.storedSize = entry.fileSize;
            entry.storedRaw = 1;
        }
        entries.push_back(entry);
        return entries.back();
    }

    std::string Build() const {
        std::string registry;
        for (const RawEntry& entry : entries)
            registry += entry.Bytes();
        if (compressRegistry) registry = ZlibStream(registry);
        if (registryBytes) registry = *registryBytes;
        const std::string body = data + registry;
        const auto count = claimedCount.value_or(static_cast<std::int32_t>(entries.size()));
        return body +
               TrailerBytes(Crc(body), count,
                            compressRegistry ? static_cast<std::int32_t>(registry.size()) : 0,
                            static_cast<std::int32_t>(data.size()), compressRegistry ? 1 : 0);
    }
};

// Replaces the trailer's CRC by the right one for the bytes before it (after a test bent them).
inline std::string WithTrailerCrc(std::string archive) {
    const std::size_t trailer = archive.size() - 36;
    archive.replace(trailer, 4, U32(Crc(std::string_view(archive).substr(0, trailer))));
    return archive;
}

// The text of the Falha that `action` raises, or "(no failure)".
inline std::string FailureText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Falha& failure) {
        return failure.Texto();
    }
    return "(no failure)";
}

}  // namespace quenvara::teste
