// Writing: new archives, adding a file by rebuilding the archive file, the registry and the
// trailer, the rebuild's temporary file and folder listings.
#include <algorithm>
#include <limits>
#include <new>

#include "archive/ArchiveFailures.h"
#include "archive/ArchiveNames.h"
#include "archive/ZLIBArchive.h"
#include "archive/ZlibCodec.h"
#include "base/SistemaArquivos.h"

namespace quenvara {

namespace fs = std::filesystem;
using namespace archive_detail;

namespace {

// The buffer size for copying and compressing, so that source files and old member data are not
// loaded whole.
constexpr std::size_t kCopyChunk = 65536;
constexpr std::int64_t kMaxArchiveOffset = std::numeric_limits<std::int32_t>::max();

// Sizes and offsets of the format are 32-bit: an archive and its members stay below 2 GiB.
void RequireFormatSize(std::int64_t size, const fs::path& file, std::string_view action) {
    if (size > kMaxArchiveOffset) {
        LancaFalhaArquivo(action, file, std::make_error_code(std::errc::file_too_large));
    }
}

}  // namespace

// Writes nothing to disk: it only records the name and marks the archive as new, and the first
// AddFile produces the file. Any archive open before is closed first, even when the name is empty
// or the call then fails.
void TZLBArchive::CreateArchive(const fs::path& FileName) {
    CloseArchive();
    if (FileName.empty()) return;
    std::error_code error;
    const fs::file_status status = fs::status(FileName, error);
    if (fs::exists(status) && !fs::is_directory(status)) Raise(kFileAlreadyExists);
    archiveName_ = FileName;
    newArchive_ = true;
    if (OnArchiveOpened) OnArchiveOpened(*this);
}

// Builds a complete new archive in a temporary file and puts it in place of the old one only at
// the end, so a failure before that step leaves the old archive file untouched. The order is
// fixed: member data, new member, then the registry, which must already list that member.
void TZLBArchive::AddFile(const fs::path& FileName) {
    if (!IsOpen()) Raise(kNoArchiveOpen);
    const std::string name = TextoDoCaminho(FileName);
    // The duplicate test uses the form of name the entry will have: the whole path with SavePaths,
    // otherwise the file part. Without SavePaths, two files of the same name from different
    // folders therefore collide.
    if (IndexOf(SavePaths ? std::string_view(name) : FilePart(name)) >= 0) {
        Raise(kFileAlreadyExists);
    }

    fs::path temporary;
    MakeTempFileName(temporary);
    // AppendMember adds its entry to registry_ before the registry is written and the file
    // replaced. This count lets the handler drop that entry if a later step fails, keeping the
    // list in memory in line with the file on disk.
    const std::size_t entriesBefore = registry_.size();
    try {
        // The unique name is ours; the rebuild file takes it, created anew for us alone.
        RemoveSemFalha(temporary);
        TArchiveFileStream rebuild(temporary, Arquivo::Modo::CriacaoExclusiva);
        // A new archive has no file yet to copy from.
        if (!newArchive_) CopyMemberData(rebuild);
        AppendMember(rebuild, FileName, name);
        WriteRegistry(rebuild);
        // Closed before the replacement, so that the file being moved is not still held open here.
        rebuild.File().Fecha();
        SubstituiArquivo(temporary, archiveName_);
    } catch (...) {
        registry_.resize(entriesBefore);
        RemoveSemFalha(temporary);
        throw;
    }

    // Copied first, so that reopening does not depend on what CloseArchive does to archiveName_.
    // Reopening loads the registry and trailer from the file just written.
    const fs::path archive = archiveName_;
    CloseArchive();
    OpenArchive(archive);
}

// The member data of the archive as it is: its first RegistryOffset bytes.
void TZLBArchive::CopyMemberData(TArchiveStream& rebuild) const {
    // Stopping at RegistryOffset leaves out the old registry and trailer. The members keep their
    // positions, so their DataOffset values stay valid, and the new member begins where the old
    // registry did.
    const std::unique_ptr<TArchiveStream> opened = OpenSource();
    TArchiveStream& archive = *opened;

    std::vector<std::uint8_t> buffer(kCopyChunk);
    std::int64_t remaining = trailer_.RegistryOffset;
    while (remaining > 0) {
        const auto wanted = static_cast<std::size_t>(
            std::min<std::int64_t>(remaining, static_cast<std::int64_t>(buffer.size())));
        // A read may return less than asked, so the count goes down by what really came: 150000
        // bytes can take reads of 65536, 65536 and 18928.
        const std::size_t got = archive.Read(buffer.data(), wanted);
        // Shorter than when it was opened: someone changed it meanwhile.
        if (got == 0) Raise(kArchiveCorrupted);
        rebuild.Write(buffer.data(), got);
        remaining -= static_cast<std::int64_t>(got);
    }
}

// Compresses `file` in one pass (its CRC-32 along), then appends the zlib stream, or the file's
// own bytes when the stream is not shorter, and registers the new entry.
void TZLBArchive::AppendMember(TArchiveStream& rebuild, const fs::path& file,
                               const std::string& name) {
    std::error_code error;
    Arquivo opened = Arquivo::TentaAbrir(file, Arquivo::Modo::LeituraCompartilhada, error);
    if (!opened.Aberto()) RaiseNamed(kUnableToOpenFile, name);
    TArchiveFileStream source(std::move(opened));
    const std::int64_t sourceSize = source.Size();
    RequireFormatSize(sourceSize, file, "compactar");

    StartProgress(ProgressPhase::Adding, "Updating " + name, sourceSize);
    std::uint32_t crc = 0;
    std::int64_t consumed = 0;
    // The whole compressed stream is held in memory, because the choice between it and the raw
    // bytes can be made only when its final length is known.
    std::string compressed;
    try {
        ZlibDeflater deflater(ZlibLevel(CompressionLevel),
                              [this](std::int64_t done) { ReportProgress(done); });
        std::vector<std::uint8_t> chunk(kCopyChunk);
        for (;;) {
            const std::size_t got = source.Read(chunk.data(), chunk.size());
            if (got == 0) break;
            crc = ArchiveCrc32(crc, chunk.data(), got);
            deflater.Write(chunk.data(), got);
            consumed += static_cast<std::int64_t>(got);
            // Checked again for each chunk, since the file may have grown after its size was
            // taken. It also keeps the later cast of `consumed` to 32 bits in range.
            RequireFormatSize(consumed, file, "compactar");
        }
        compressed = deflater.Finish();
    } catch (const ZlibError&) {
        RaiseNamed(kUnableToCompress, name);
    } catch (const std::bad_alloc&) {
        RaiseNamed(kUnableToCompress, name);
    }

    TArchiveEntry entry;
    entry.FileCrc = crc;
    entry.FileName = StoredFileName(name);
    if (SavePaths) entry.FilePath = StoredFilePath(name);
    // The number of bytes actually read, not the size seen at the start, so it agrees with the CRC
    // and the compressed data.
    entry.FileSize = static_cast<std::int32_t>(consumed);
    const std::int64_t offset = rebuild.Size();
    // A tie goes to the raw form: 1000 bytes that compress to 1000 are stored as they are and need
    // no inflating on extraction.
    const bool useCompressed = static_cast<std::int64_t>(compressed.size()) < consumed;
    const std::int64_t stored =
        useCompressed ? static_cast<std::int64_t>(compressed.size()) : consumed;
    // The end of the member must fit, not just its start, and this has to come before the casts
    // below: a member of 1200 bytes at offset 5000 is checked as 6200.
    RequireFormatSize(offset + stored, archiveName_, "gravar");
    entry.DataOffset = static_cast<std::int32_t>(offset);
    entry.StoredSize = static_cast<std::int32_t>(stored);
    rebuild.Seek(offset);
    if (useCompressed) {
        rebuild.Write(compressed.data(), compressed.size());
        entry.StoredRaw = 0;
        entry.Level = static_cast<std::uint8_t>(CompressionLevel);
    } else {
        // Swapping with an empty string releases the memory of the unused compressed data before
        // the copy buffer is allocated.
        std::string().swap(compressed);
        // The compression pass left the source at its end, so the raw copy has to start over.
        source.Seek(0);
        std::vector<std::uint8_t> chunk(kCopyChunk);
        std::int64_t remaining = consumed;
        while (remaining > 0) {
            const auto wanted = static_cast<std::size_t>(
                std::min<std::int64_t>(remaining, static_cast<std::int64_t>(chunk.size())));
            const std::size_t got = source.Read(chunk.data(), wanted);
            // The file shrank since it was compressed.
            if (got == 0) LancaFalhaArquivo("ler", file, std::make_error_code(std::errc::io_error));
            rebuild.Write(chunk.data(), got);
            remaining -= static_cast<std::int64_t>(got);
        }
        entry.StoredRaw = 1;
        entry.Level = 0;
    }
    source.File().Fecha();
    // Registered last, so a failure earlier in this method adds no entry.
    registry_.push_back(std::move(entry));
}

// Appends the registry and then the trailer at the end of the stream, so the member data must be
// complete when it is called.
void TZLBArchive::WriteRegistry(TArchiveStream& Stream) {
    TArchiveTrailer trailer;
    const std::int64_t registryOffset = Stream.Size();
    RequireFormatSize(registryOffset, archiveName_, "gravar");

    std::string entries;
    entries.reserve(registry_.size() * kArchiveEntrySize);
    for (const TArchiveEntry& entry : registry_) {
        const auto bytes = entry.Encode();
        entries.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    StartProgress(ProgressPhase::WritingRegistry, "Writing archive registry",
                  static_cast<std::int64_t>(entries.size()));
    std::string compressed;
    bool isCompressed = true;
    try {
        ZlibDeflater deflater(ZlibLevel(CompressionLevel),
                              [this](std::int64_t done) { ReportProgress(done); });
        deflater.Write(entries.data(), entries.size());
        compressed = deflater.Finish();
    } catch (const ZlibError&) {
        // Unlike in AppendMember, failing to compress does not end the operation.
        isCompressed = false;
    } catch (const std::bad_alloc&) {
        isCompressed = false;
    }

    Stream.Seek(registryOffset);
    if (isCompressed) {
        Stream.Write(compressed.data(), compressed.size());
        // The registry is the last thing in the stream at this point, so the growth since
        // registryOffset is its stored length.
        trailer.RegistrySize = static_cast<std::int32_t>(Stream.Size() - registryOffset);
        trailer.RegistryCompressed = 1;
    } else {
        // Compression failed: the entries go in as they are.
        Stream.Write(entries.data(), entries.size());
    }
    // Counts the trailer before it is written, so the finished file as a whole stays within the
    // limit.
    RequireFormatSize(Stream.Size() + static_cast<std::int64_t>(kArchiveTrailerSize), archiveName_,
                      "gravar");
    trailer.RegistryOffset = static_cast<std::int32_t>(registryOffset);
    trailer.EntryCount = static_cast<std::int32_t>(registry_.size());
    trailer.FormatMark = 1;
    // Taken while the trailer is not yet in the stream: the trailer holds this value and so cannot
    // be covered by it.
    trailer.ArchiveCrc = StreamCrc(Stream, 0);
    const auto bytes = trailer.Encode();
    Stream.Write(bytes.data(), bytes.size());
}

// Hands back a unique name in the system's temporary folder. AddFile calls it before its try
// block, when there is nothing to undo yet.
void TZLBArchive::MakeTempFileName(fs::path& Name) {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error) LancaFalhaArquivo("criar", fs::path("ZLB"), error);
    Name = CriaArquivoUnico(folder, "ZLB");
}

// Appends to List without clearing it, which lets the recursive calls share one result. A folder
// that cannot be read, or an error partway, ends that folder's listing without raising and keeps
// the entries already found.
void TZLBArchive::ListFolder(const fs::path& Folder, std::vector<fs::path>& List) {
    using Char = fs::path::value_type;
    fs::path::string_type text = Folder.native();
    // Drops one trailing separator; the length test keeps a lone "/" from becoming an empty path.
    if (text.size() > 1 && (text.back() == Char('\\') || text.back() == Char('/'))) text.pop_back();
    const fs::path folder(text);

    // Held back until the loop ends, so the contents of subfolders come before this folder's own
    // entries: with RecursePaths and SavePaths, "sub/b.txt" precedes both "a.txt" and "sub".
    std::vector<fs::path> local;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code kindError;
        // An entry whose kind cannot be determined also counts as not a folder and is listed.
        if (!entry.is_directory(kindError)) {
            local.push_back(entry.path());
            continue;
        }
        // A link to a folder is listed but not descended into: it could lead back up.
        if (RecursePaths && !entry.is_symlink(kindError)) ListFolder(entry.path(), List);
        // Folders themselves appear in the list only when paths are saved.
        if (SavePaths) local.push_back(entry.path());
    }
    List.insert(List.end(), local.begin(), local.end());
}

}  // namespace quenvara
