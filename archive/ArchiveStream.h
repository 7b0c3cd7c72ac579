// The byte streams the archive component reads from and writes to: files on disk and memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Arquivo.h"

namespace quenvara {

class TArchiveStream {
  public:
    virtual ~TArchiveStream() = default;
    // Reads up to Count bytes at the current position; fewer only at the end.
    virtual std::size_t Read(void* Buffer, std::size_t Count) = 0;
    // Writes all Count bytes at the current position or raises.
    virtual void Write(const void* Buffer, std::size_t Count) = 0;
    virtual std::int64_t Position() = 0;
    virtual void Seek(std::int64_t Position) = 0;
    virtual std::int64_t Size() = 0;
};

// A file on disk.
class TArchiveFileStream : public TArchiveStream {
  public:
    TArchiveFileStream(const std::filesystem::path& FileName, Arquivo::Modo Mode)
        : file_(Arquivo::Abre(FileName, Mode)) {}
    explicit TArchiveFileStream(Arquivo&& File) : file_(std::move(File)) {}

    std::size_t Read(void* Buffer, std::size_t Count) override { return file_.Le(Buffer, Count); }
    void Write(const void* Buffer, std::size_t Count) override { file_.Escreve(Buffer, Count); }
    std::int64_t Position() override { return file_.Posicao(); }
    void Seek(std::int64_t Position) override { file_.Posiciona(Position); }
    std::int64_t Size() override { return file_.Tamanho(); }

    Arquivo& File() { return file_; }

  private:
    Arquivo file_;
};

// Bytes in memory.
class TArchiveMemoryStream : public TArchiveStream {
  public:
    TArchiveMemoryStream() = default;
    explicit TArchiveMemoryStream(std::string Bytes) : bytes_(std::move(Bytes)) {}

    std::size_t Read(void* Buffer, std::size_t Count) override;
    void Write(const void* Buffer, std::size_t Count) override;
    std::int64_t Position() override { return static_cast<std::int64_t>(position_); }
    void Seek(std::int64_t Position) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { return std::move(bytes_); }

  private:
    std::string bytes_;
    std::size_t position_ = 0;
};

// Bytes in memory that someone else keeps, to be read only.
class TArchiveViewStream : public TArchiveStream {
  public:
    explicit TArchiveViewStream(std::string_view Bytes) : bytes_(Bytes) {}

    std::size_t Read(void* Buffer, std::size_t Count) override;
    // Raises: nothing is written here.
    void Write(const void* Buffer, std::size_t Count) override;
    std::int64_t Position() override { return static_cast<std::int64_t>(position_); }
    void Seek(std::int64_t Position) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

}  // namespace quenvara
