// Getting members out: into a stream, or into a file in a folder.
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "archive/ArchiveFailures.h"
#include "archive/ArchiveNames.h"
#include "archive/ZLIBArchive.h"
#include "archive/ZlibCodec.h"
#include "base/SistemaArquivos.h"

namespace quenvara {

namespace fs = std::filesystem;
using namespace archive_detail;

namespace {

constexpr std::size_t kExtractChunk = 4096;

}  // namespace

bool TZLBArchive::ExtractToStream(int Index, TArchiveStream& Dest) {
    TArchiveEntry entry;
    GetEntry(Index, entry);

    const std::unique_ptr<TArchiveStream> opened = OpenSource();
    TArchiveStream& source = *opened;

    std::uint32_t crcWritten = 0;
    bool destWasEmpty = true;
    try {
        if (CheckCRC) destWasEmpty = Dest.Size() == 0;
        if (entry.FileSize < 0 || entry.DataOffset < 0 || entry.DataOffset > source.Size()) {
            throw std::runtime_error("the member lies outside the file");
        }
        source.Seek(entry.DataOffset);
        const bool raw = entry.StoredRaw == 1;
        std::optional<ZlibInflater> inflater;
        if (!raw) inflater.emplace(source);
        StartProgress(ProgressPhase::Extracting, "Extracting " + entry.FileName, entry.FileSize);

        std::array<std::uint8_t, kExtractChunk> chunk{};
        std::int64_t remaining = entry.FileSize;
        std::int64_t done = 0;
        while (remaining > 0) {
            const auto wanted = static_cast<std::size_t>(
                std::min<std::int64_t>(remaining, static_cast<std::int64_t>(chunk.size())));
            std::size_t got = wanted;
            if (raw) {
                got = source.Read(chunk.data(), wanted);
            } else {
                inflater->Read(chunk.data(), wanted);
            }
            done += static_cast<std::int64_t>(got);
            ReportProgress(done);
            Dest.Write(chunk.data(), got);
            crcWritten = ArchiveCrc32(crcWritten, chunk.data(), got);
            // Raw data cut off by the end of the file: a short member is a damaged one.
            if (got < wanted) throw std::runtime_error("the member's data end too soon");
            remaining -= static_cast<std::int64_t>(wanted);
        }
    } catch (...) {
        RaiseIndexed(kFileCorrupt, Index);
    }

    if (CheckCRC) {
        // A destination that held nothing before holds exactly what was written.
        const std::uint32_t crc = destWasEmpty ? crcWritten : StreamCrc(Dest, 0);
        if (crc != entry.FileCrc) RaiseIndexed(kFileFailedCrc, Index);
    }
    return true;
}

void TZLBArchive::ExtractFile(const fs::path& DestFolder, std::string_view Name) {
    if (!IsOpen()) Raise(kNoArchiveOpen);
    const int index = FindKey(KeyOfName(Name, false));
    if (index < 0) Raise(kFileNotInArchive);
    const TArchiveEntry entry = registry_[static_cast<std::size_t>(index)];

    // The names come from the file: nothing may be written outside the destination folder.
    if (!IsSafeFileName(entry.FileName) ||
        (ExtractWithPath &&
         (!IsSafeFilePath(entry.FilePath) || !StaysInside(DestFolder, entry.FilePath)))) {
        RaiseNamed(kUnsafeFileName,
                   StoredKey(ExtractWithPath ? entry.FilePath : "", entry.FileName));
    }
    if (DestFolder.empty()) Raise(kUnableToCreatePath);
    const fs::path folder = ExtractionFolder(DestFolder, ExtractWithPath ? entry.FilePath : "");
    if (folder.empty()) Raise(kUnableToCreatePath);
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) Raise(kUnableToCreatePath);

    const fs::path target = folder / CaminhoDoTexto(entry.FileName);
    bool replace = true;
    if (fs::exists(target, error) && OnReplaceFile) {
        replace = false;
        OnReplaceFile(target, replace);
    }
    if (replace) {
        // Written beside the target under a name of our own, the member takes the target's
        // place only once whole (and checked, with CheckCRC): a member that fails leaves
        // nothing of itself, and whatever had the target's name stays as it was. A target that
        // is no plain file is refused; a link is followed.
        bool extracted = false;
        FalhasEmNomeDe(target, [&] {
            GravaSubstituindo(target, ".quenvara-", [&](const fs::path& partial) {
                TArchiveFileStream dest(partial, Arquivo::Modo::Escrita);
                extracted = ExtractToStream(index, dest);
                dest.File().Fecha();
            });
        });
        if (extracted && OnFileExtracted) {
            fs::path extractedName = DestFolder;
            extractedName += CaminhoDoTexto(entry.FileName);
            OnFileExtracted(extractedName);
        }
    }
    phase_ = ProgressPhase::Idle;
    DoProgress();
}

}  // namespace quenvara
