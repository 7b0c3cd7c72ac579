// The component's state, progress reporting, opening and the registry lookups.
#include "archive/ZLIBArchive.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <stdexcept>
#include <thread>

#include "archive/ArchiveFailures.h"
#include "archive/ArchiveNames.h"
#include "archive/ZlibCodec.h"
#include "base/Falha.h"
#include "base/SistemaArquivos.h"
#include "base/Texto.h"

namespace quenvara {

namespace fs = std::filesystem;
using namespace archive_detail;

namespace {

constexpr std::size_t kRegistryChunk = 4096;
constexpr std::size_t kCrcBlock = 10240;

// How many bytes of entries a compressed registry may claim for each byte of the file from the
// registry's start to its end. Deflate shrinks no data by more than about 1032 to 1; registries
// of real archives shrink far less (a thousand empty members with distinct names: about 140 to
// 1; the shipped lists: 17 to 1). The limit keeps the memory a damaged or hostile file can make
// the reader take in proportion to the file's size.
constexpr std::int64_t kMaxRegistryExpansion = 256;

// done / total as a percentage, to the nearest integer with halves going to the even one.
int Percentage(std::int64_t done, std::int64_t total) {
    if (total <= 0) return 0;
    const std::int64_t scaled = done * 100;
    std::int64_t quotient = scaled / total;
    const std::int64_t twiceRest = (scaled % total) * 2;
    if (twiceRest > total || (twiceRest == total && quotient % 2 != 0)) ++quotient;
    return static_cast<int>(quotient);
}

}  // namespace

TZLBArchive::TZLBArchive() = default;

TZLBArchive::~TZLBArchive() {
    destroying_ = true;
    if (IsOpen()) CloseArchive();
}

void TZLBArchive::DoProgress() {
    if (destroying_ || !OnProgress) return;
    if (phase_ == ProgressPhase::Idle) {
        OnProgress(TextoDoCaminho(archiveName_), 0);
    } else {
        OnProgress(progressText_, Percentage(progressDone_, progressTotal_));
    }
}

void TZLBArchive::StartProgress(ProgressPhase phase, std::string text, std::int64_t total) {
    phase_ = phase;
    progressText_ = std::move(text);
    progressTotal_ = total;
    progressDone_ = 0;
}

void TZLBArchive::ReportProgress(std::int64_t done) {
    progressDone_ = done;
    DoProgress();
}

bool TZLBArchive::OpenArchive(const fs::path& FileName) {
    CloseArchive();
    if (FileName.empty()) return false;

    std::error_code error;
    const fs::file_status status = fs::status(FileName, error);
    if (!fs::exists(status) || fs::is_directory(status)) Raise(kArchiveNotFound);

    Arquivo opened = Arquivo::TentaAbrir(FileName, Arquivo::Modo::LeituraCompartilhada, error);
    if (!opened.Aberto()) RaiseNamedFile(kUnableToOpenFile, FileName);
    TArchiveFileStream file(std::move(opened));
    OpenFrom(file, FileName);
    file.File().Fecha();
    phase_ = ProgressPhase::Idle;
    DoProgress();
    return true;
}

bool TZLBArchive::OpenArchiveImage(std::string Bytes, const fs::path& FileName) {
    CloseArchive();
    if (FileName.empty()) return false;
    auto image = std::make_shared<const std::string>(std::move(Bytes));
    TArchiveViewStream file(*image);
    OpenFrom(file, FileName);
    image_ = std::move(image);
    phase_ = ProgressPhase::Idle;
    DoProgress();
    return true;
}

bool TZLBArchive::OpenArchiveImage(const fs::path& FileName) {
    CloseArchive();
    if (FileName.empty()) return false;

    std::error_code error;
    const fs::file_status status = fs::status(FileName, error);
    if (!fs::exists(status) || fs::is_directory(status)) Raise(kArchiveNotFound);

    Arquivo opened;
    for (int attempt = 0;; ++attempt) {
        opened = Arquivo::TentaAbrir(FileName, Arquivo::Modo::LeituraCompartilhada, error);
        if (opened.Aberto()) break;
#ifdef _WIN32
        // While another program puts a new file in this one's place, Windows lets no one open
        // it; a moment later the new one opens.
        const bool momentary =
            error == std::errc::device_or_resource_busy || error == std::errc::permission_denied;
        if (momentary && attempt < 100) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
#endif
        RaiseNamedFile(kUnableToOpenFile, FileName);
    }
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(opened.Tamanho(), 0)));
        bytes.resize(opened.Le(bytes.data(), bytes.size()));
        // A file that grew since its size was taken is read to its end all the same.
        std::array<char, 65536> more{};
        while (const std::size_t got = opened.Le(more.data(), more.size()))
            bytes.append(more.data(), got);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        Raise(kArchiveCorrupted);
    }
    opened.Fecha();
    return OpenArchiveImage(std::move(bytes), FileName);
}

std::string_view TZLBArchive::ImageBytes() const {
    return image_ ? std::string_view(*image_) : std::string_view();
}

// Checks the trailer and reads the registry of the archive in `file`, named `FileName`.
void TZLBArchive::OpenFrom(TArchiveStream& file, const fs::path& FileName) {
    // A file that cannot be read through to its end is as good as a damaged one.
    std::int64_t size = 0;
    TArchiveTrailer trailer;
    try {
        size = file.Size();
        const std::uint32_t crc = StreamCrc(file, static_cast<std::int64_t>(kArchiveTrailerSize));
        if (size > 0) {
            if (size < static_cast<std::int64_t>(kArchiveTrailerSize)) Raise(kArchiveCorrupted);
            std::array<std::uint8_t, kArchiveTrailerSize> bytes{};
            file.Seek(size - static_cast<std::int64_t>(kArchiveTrailerSize));
            if (file.Read(bytes.data(), bytes.size()) != bytes.size()) Raise(kArchiveCorrupted);
            trailer = TArchiveTrailer::Decode(bytes.data());
        }
        if (crc != trailer.ArchiveCrc) Raise(kArchiveCorrupted);
    } catch (...) {
        Raise(kArchiveCorrupted);
    }

    archiveName_ = FileName;
    trailer_ = trailer;
    try {
        ReadRegistry(file, size);
        if (OnArchiveOpened) OnArchiveOpened(*this);
    } catch (...) {
        CloseArchive();
        Raise(kUnableToReadList);
    }
}

std::unique_ptr<TArchiveStream> TZLBArchive::OpenSource() const {
    if (image_) return std::make_unique<TArchiveViewStream>(*image_);
    std::error_code error;
    Arquivo opened = Arquivo::TentaAbrir(archiveName_, Arquivo::Modo::LeituraCompartilhada, error);
    if (!opened.Aberto()) RaiseNamedFile(kUnableToOpenFile, archiveName_);
    return std::make_unique<TArchiveFileStream>(std::move(opened));
}

// Reads the registry the trailer points at. Entries are decoded as their bytes arrive, so
// memory follows what the file really yields, never the count the trailer claims: a raw
// registry must lie within the file, and a compressed one may not claim more entries than its
// bytes can reasonably carry.
void TZLBArchive::ReadRegistry(TArchiveStream& file, std::int64_t fileSize) {
    const std::int64_t offset = trailer_.RegistryOffset;
    if (trailer_.EntryCount < 0 || offset < 0 || offset > fileSize) {
        throw std::runtime_error("the registry lies outside the file");
    }
    const std::int64_t total = static_cast<std::int64_t>(trailer_.EntryCount) *
                               static_cast<std::int64_t>(kArchiveEntrySize);
    const std::int64_t span = fileSize - offset;
    file.Seek(offset);
    std::array<std::uint8_t, kArchiveEntrySize> entry{};
    if (trailer_.RegistryCompressed == 0) {
        if (total > span) throw std::runtime_error("the registry runs past the file's end");
        for (std::int32_t i = 0; i < trailer_.EntryCount; ++i) {
            if (file.Read(entry.data(), entry.size()) != entry.size()) {
                throw std::runtime_error("the registry is short");
            }
            registry_.push_back(TArchiveEntry::Decode(entry.data()));
        }
        return;
    }

    if (total > span * kMaxRegistryExpansion) {
        throw std::runtime_error("the registry claims more than its bytes can hold");
    }
    StartProgress(ProgressPhase::ReadingRegistry, "Extracting archive registry", total);
    ZlibInflater inflater(file);
    std::array<std::uint8_t, kRegistryChunk> chunk{};
    std::size_t filled = 0;  // bytes of the entry being gathered
    std::int64_t done = 0;
    while (done < total) {
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(total - done, static_cast<std::int64_t>(chunk.size())));
        inflater.Read(chunk.data(), count);
        for (std::size_t at = 0; at < count;) {
            const std::size_t taken = std::min(count - at, entry.size() - filled);
            std::memcpy(entry.data() + filled, chunk.data() + at, taken);
            filled += taken;
            at += taken;
            if (filled == entry.size()) {
                registry_.push_back(TArchiveEntry::Decode(entry.data()));
                filled = 0;
            }
        }
        done += static_cast<std::int64_t>(count);
        ReportProgress(done);
    }
}

void TZLBArchive::CloseArchive() {
    registry_.clear();
    image_.reset();
    newArchive_ = false;
    trailer_ = TArchiveTrailer{};
    archiveName_.clear();
    phase_ = ProgressPhase::Idle;
    DoProgress();
}

int TZLBArchive::FileCount() const {
    if (!IsOpen()) Raise(kNoArchiveOpen);
    return static_cast<int>(registry_.size());
}

void TZLBArchive::GetEntry(int Index, TArchiveEntry& Entry) const {
    if (Index < 0 || static_cast<std::size_t>(Index) >= registry_.size()) {
        Raise(kIndexOutOfBounds);
    }
    Entry = registry_[static_cast<std::size_t>(Index)];
}

int TZLBArchive::FindKey(std::string_view key) const {
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        const TArchiveEntry& entry = registry_[i];
        if (IguaisDobrandoAZ(StoredKey(entry.FilePath, entry.FileName), key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TZLBArchive::IndexOf(std::string_view Name) const {
    if (!IsOpen()) Raise(kNoArchiveOpen);
    return FindKey(KeyOfName(Name, SavePaths));
}

std::uint32_t TZLBArchive::StreamCrc(TArchiveStream& Stream, std::int64_t Tail) const {
    const std::int64_t position = Stream.Position();
    Stream.Seek(0);
    std::int64_t remaining = Stream.Size() - Tail;
    std::uint32_t crc = 0;
    std::vector<std::uint8_t> block(kCrcBlock);
    while (remaining > 0) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(remaining, static_cast<std::int64_t>(block.size())));
        const std::size_t got = Stream.Read(block.data(), wanted);
        if (got == 0) break;
        crc = ArchiveCrc32(crc, block.data(), got);
        remaining -= static_cast<std::int64_t>(got);
    }
    Stream.Seek(position);
    return crc;
}

}  // namespace quenvara
