// TZLBArchive: reads and writes the program's compressed multi-file archive format.
//
// Members are stored one after another, each as one zlib stream or raw when that is not
// shorter; a registry of 532-byte entries (itself a zlib stream) follows them, and a 36-byte
// trailer at the end holds the registry's place and a CRC-32 of everything before it.
//
// Every failure is raised as an ArchiveFailure (a Falha) carrying one of the component's fixed
// English texts.
// Names of files on disk are paths; member names and keys are cp1252 text.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/ArchiveStream.h"
#include "base/Falha.h"

namespace quenvara {

// A failure of the component: its text is one of the fixed English texts. Those who know which
// file it concerns may name it before the text.
class ArchiveFailure : public Falha {
  public:
    using Falha::Falha;
};

enum TFileCompressionLevel : std::uint8_t {
    fcNone = 0,
    fcFastest = 1,
    fcDefault = 2,
    fcMaximum = 3
};

inline constexpr std::size_t kArchiveEntrySize = 532;
inline constexpr std::size_t kArchiveTrailerSize = 36;

// One registry entry, decoded. Texts are cp1252, at most 255 characters.
struct TArchiveEntry {
    std::string FileName;
    std::string FilePath;
    std::int32_t FileSize = 0;
    std::int32_t StoredSize = 0;
    std::int32_t DataOffset = 0;
    std::uint32_t FileCrc = 0;
    std::uint8_t StoredRaw = 0;
    std::uint8_t Level = 0;

    // The 532 bytes of the entry as stored (bytes after a text's length are zero).
    std::array<std::uint8_t, kArchiveEntrySize> Encode() const;
    static TArchiveEntry Decode(const std::uint8_t* bytes);
};

struct TArchiveTrailer {
    std::uint32_t ArchiveCrc = 0;
    std::int32_t EntryCount = 0;
    std::int32_t FormatMark = 0;
    std::int32_t RegistrySize = 0;
    std::int32_t RegistryOffset = 0;
    std::uint8_t RegistryCompressed = 0;

    std::array<std::uint8_t, kArchiveTrailerSize> Encode() const;
    static TArchiveTrailer Decode(const std::uint8_t* bytes);
};

// The CRC-32 of ISO 3309 / ITU-T V.42 (the value of zlib's crc32).
std::uint32_t ArchiveCrc32(std::uint32_t crc, const void* data, std::size_t size);

class TZLBArchive {
  public:
    using TReplaceFileEvent =
        std::function<void(const std::filesystem::path& Filename, bool& Replace)>;
    using TFileExtractedEvent = std::function<void(const std::filesystem::path& filename)>;
    using TNotifyEvent = std::function<void(TZLBArchive& Sender)>;
    using TErrorLogEvent = std::function<void(const std::string& Msg)>;
    using TProgressEvent = std::function<void(const std::string& Msg, int Percentage)>;

    TZLBArchive();
    virtual ~TZLBArchive();
    TZLBArchive(const TZLBArchive&) = delete;
    TZLBArchive& operator=(const TZLBArchive&) = delete;

    // Published properties.
    TFileCompressionLevel CompressionLevel = fcDefault;
    bool ExtractWithPath = false;
    bool CheckCRC = false;
    bool SavePaths = false;
    bool RecursePaths = false;

    // Published events; an empty one is not called.
    TReplaceFileEvent OnReplaceFile;
    TFileExtractedEvent OnFileExtracted;
    TNotifyEvent OnArchiveOpened;
    TFileExtractedEvent OnStreamExtracted;  // declared only; never raised
    TErrorLogEvent OnErrorLogged;           // declared only; never raised
    TProgressEvent OnProgress;

    // Reading.
    bool OpenArchive(const std::filesystem::path& FileName);
    // Opens the archive whose whole content is `Bytes`, read from the file `FileName` at one
    // time: everything extracted afterwards comes from those bytes, never from the file again,
    // so that a file replaced meanwhile (another program saving it) is never half the one and
    // half the other. Fails as OpenArchive does for the same bytes.
    bool OpenArchiveImage(std::string Bytes, const std::filesystem::path& FileName);
    // The same with the bytes of `FileName` read here, through one opening of the file to its
    // end; the file fails as it does in OpenArchive (on Windows after trying again for a
    // moment: a file another program is replacing cannot be opened until it is replaced).
    bool OpenArchiveImage(const std::filesystem::path& FileName);
    // The bytes an archive opened by OpenArchiveImage was read from; empty otherwise.
    std::string_view ImageBytes() const;
    void CloseArchive();
    int FileCount() const;
    void GetEntry(int Index, TArchiveEntry& Entry) const;
    int IndexOf(std::string_view Name) const;
    bool ExtractToStream(int Index, TArchiveStream& Dest);
    void ExtractFile(const std::filesystem::path& DestFolder, std::string_view Name);
    std::uint32_t StreamCrc(TArchiveStream& Stream, std::int64_t Tail) const;

    // Writing.
    void CreateArchive(const std::filesystem::path& FileName);
    void AddFile(const std::filesystem::path& FileName);
    void WriteRegistry(TArchiveStream& Stream);
    virtual void MakeTempFileName(std::filesystem::path& Name);
    virtual void ListFolder(const std::filesystem::path& Folder,
                            std::vector<std::filesystem::path>& List);

    // State, for callers and tests.
    bool IsOpen() const { return !archiveName_.empty(); }
    const std::filesystem::path& ArchiveFileName() const { return archiveName_; }
    const TArchiveTrailer& Trailer() const { return trailer_; }

  private:
    enum class ProgressPhase { ReadingRegistry, Extracting, Adding, WritingRegistry, Idle };
    void DoProgress();
    void StartProgress(ProgressPhase phase, std::string text, std::int64_t total);
    void ReportProgress(std::int64_t done);

    void OpenFrom(TArchiveStream& file, const std::filesystem::path& FileName);
    void ReadRegistry(TArchiveStream& file, std::int64_t fileSize);
    // The open archive's bytes to read: its image, or its file opened anew.
    std::unique_ptr<TArchiveStream> OpenSource() const;
    int FindKey(std::string_view key) const;
    void CopyMemberData(TArchiveStream& rebuild) const;
    void AppendMember(TArchiveStream& rebuild, const std::filesystem::path& file,
                      const std::string& name);

    bool newArchive_ = false;
    std::filesystem::path archiveName_;
    // The archive's bytes when it was opened from them (OpenArchiveImage).
    std::shared_ptr<const std::string> image_;
    TArchiveTrailer trailer_;
    std::vector<TArchiveEntry> registry_;
    ProgressPhase phase_ = ProgressPhase::Idle;
    std::string progressText_;
    std::int64_t progressTotal_ = 0;
    std::int64_t progressDone_ = 0;
    bool destroying_ = false;
};

}  // namespace quenvara
