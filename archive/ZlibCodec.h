// zlib streams (RFC 1950) for members and the registry: a deflater that gathers its output in
// memory and reports each filled output buffer, and an inflater that reads its input from a
// stream and hands out exactly the bytes asked for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

#include "archive/ArchiveStream.h"
#include "archive/ZLIBArchive.h"

namespace quenvara::archive_detail {

// zlib could not compress, or the stream being inflated is damaged or ends too soon.
struct ZlibError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The zlib level of a compression level: 0, 1, zlib's default (-1) and 9.
int ZlibLevel(TFileCompressionLevel level);

class ZlibDeflater {
  public:
    static constexpr std::size_t kOutputBufferSize = 65536;
    // Called each time the output buffer has been filled, with the number of input bytes the
    // compressor has consumed so far.
    using BufferFilled = std::function<void(std::int64_t consumed)>;

    ZlibDeflater(int level, BufferFilled onBufferFilled);
    ~ZlibDeflater();
    ZlibDeflater(const ZlibDeflater&) = delete;
    ZlibDeflater& operator=(const ZlibDeflater&) = delete;

    void Write(const void* data, std::size_t size);
    // Ends the stream and hands over all of it.
    std::string Finish();

  private:
    int Deflate(int flush);

    z_stream stream_{};
    std::vector<unsigned char> buffer_;
    std::size_t bufferUsed_ = 0;
    std::string output_;
    std::int64_t fed_ = 0;
    BufferFilled onBufferFilled_;
};

class ZlibInflater {
  public:
    // `source` is positioned at the first byte of the zlib stream.
    explicit ZlibInflater(TArchiveStream& source);
    ~ZlibInflater();
    ZlibInflater(const ZlibInflater&) = delete;
    ZlibInflater& operator=(const ZlibInflater&) = delete;

    // Fills `out` with the next `size` inflated bytes. Raises ZlibError when the stream is
    // damaged, or it or the source ends first. Whatever follows the bytes taken out (the rest
    // of the stream, its Adler-32) is not looked at: the archive's own CRCs guard the data.
    void Read(unsigned char* out, std::size_t size);

  private:
    TArchiveStream& source_;
    z_stream stream_{};
    std::array<unsigned char, 4096> input_{};
    bool sourceEnded_ = false;
    bool streamEnded_ = false;
};

}  // namespace quenvara::archive_detail
