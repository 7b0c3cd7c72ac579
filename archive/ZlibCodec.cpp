/*
 * Runs zlib over memory for writing and over an archive stream for reading. When writing, each
 * Write pushes its input through Deflate, which moves every full output buffer into the growing
 * result; Finish flushes the rest and must be the last call. When reading, Read refills a small
 * input buffer from the source as inflate drains it. Both classes keep their zlib state between
 * calls, so successive calls continue one stream.
 */
#include "archive/ZlibCodec.h"

#include <algorithm>
#include <climits>

namespace quenvara::archive_detail {

namespace {

// zlib counts in unsigned int; larger inputs go in slices.
constexpr std::size_t kMaxSlice = std::size_t{1} << 30;

}  // namespace

int ZlibLevel(TFileCompressionLevel level) {
    switch (level) {
        case fcNone:
            return 0;
        case fcFastest:
            return 1;
        case fcMaximum:
            return 9;
        case fcDefault:
            break;
    }
    // A value outside the enumeration ends up here too, so zlib gets a valid level whatever the
    // byte holds.
    return Z_DEFAULT_COMPRESSION;
}

ZlibDeflater::ZlibDeflater(int level, BufferFilled onBufferFilled)
    : buffer_(kOutputBufferSize), onBufferFilled_(std::move(onBufferFilled)) {
    // Window bits of 15 ask for the zlib header and Adler-32 that inflateInit expects on the way
    // back.
    if (deflateInit2(&stream_, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw ZlibError("deflateInit2 failed");
    }
}

ZlibDeflater::~ZlibDeflater() {
    deflateEnd(&stream_);
}

int ZlibDeflater::Deflate(int flush) {
    // The buffer is emptied as soon as it fills, so there is always room here; with none, deflate
    // could make no progress and would report Z_BUF_ERROR.
    stream_.next_out = buffer_.data() + bufferUsed_;
    stream_.avail_out = static_cast<uInt>(buffer_.size() - bufferUsed_);
    const uInt inBefore = stream_.avail_in;
    const int result = deflate(&stream_, flush);
    const std::size_t produced = buffer_.size() - bufferUsed_ - stream_.avail_out;
    bufferUsed_ += produced;
    if (result == Z_STREAM_ERROR ||
        (result == Z_BUF_ERROR && produced == 0 && inBefore == stream_.avail_in)) {
        throw ZlibError("deflate failed");
    }
    if (bufferUsed_ == buffer_.size()) {
        output_.append(reinterpret_cast<const char*>(buffer_.data()), bufferUsed_);
        bufferUsed_ = 0;
        // fed_ already counts the whole current slice, so the unread part is taken off: 150000 fed
        // with 30000 still waiting reports 120000.
        if (onBufferFilled_) onBufferFilled_(fed_ - static_cast<std::int64_t>(stream_.avail_in));
    }
    return result;
}

void ZlibDeflater::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const std::size_t slice = std::min(size, kMaxSlice);
        stream_.next_in = const_cast<unsigned char*>(bytes);
        stream_.avail_in = static_cast<uInt>(slice);
        fed_ += static_cast<std::int64_t>(slice);
        while (stream_.avail_in > 0)
            Deflate(Z_NO_FLUSH);
        bytes += slice;
        size -= slice;
    }
}

std::string ZlibDeflater::Finish() {
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    while (Deflate(Z_FINISH) != Z_STREAM_END) {
    }
    // The last bytes rarely fill the buffer, so Deflate has left them there.
    output_.append(reinterpret_cast<const char*>(buffer_.data()), bufferUsed_);
    bufferUsed_ = 0;
    return std::move(output_);
}

ZlibInflater::ZlibInflater(TArchiveStream& source) : source_(source) {
    if (inflateInit(&stream_) != Z_OK) throw ZlibError("inflateInit failed");
}

ZlibInflater::~ZlibInflater() {
    inflateEnd(&stream_);
}

void ZlibInflater::Read(unsigned char* out, std::size_t size) {
    while (size > 0) {
        const std::size_t slice = std::min(size, kMaxSlice);
        stream_.next_out = out;
        stream_.avail_out = static_cast<uInt>(slice);
        while (stream_.avail_out > 0) {
            // Tested only while bytes are still owed, so a stream ending exactly on the last byte
            // asked for passes.
            if (streamEnded_) throw ZlibError("the zlib stream ends too soon");
            // Input left from an earlier Read is used first. The source may thus stand up to 4096
            // bytes past what inflate has consumed.
            if (stream_.avail_in == 0 && !sourceEnded_) {
                const std::size_t got = source_.Read(input_.data(), input_.size());
                sourceEnded_ = got == 0;
                stream_.next_in = input_.data();
                stream_.avail_in = static_cast<uInt>(got);
            }
            const int result = inflate(&stream_, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                streamEnded_ = true;
            } else if (result == Z_BUF_ERROR) {
                // No progress is final only once the source is exhausted; otherwise the next turn
                // brings more input.
                if (stream_.avail_in == 0 && sourceEnded_) {
                    throw ZlibError("the zlib stream is cut short");
                }
            } else if (result != Z_OK && stream_.avail_out > 0) {
                // A damage after the last byte asked for (a bad Adler-32, say) is not ours to
                // judge; before it, the bytes cannot be had.
                throw ZlibError("the zlib stream is damaged");
            }
        }
        out += slice;
        size -= slice;
    }
}

}  // namespace quenvara::archive_detail
