/*
 * Converts whole buffers to and from gzip in memory through zlib, keeping no state between calls.
 * Failure shows as an empty string when compressing and as an empty optional when decompressing.
 */
#include "tools/devserver/gzip_codec.h"

#include <zlib.h>

namespace devserver {
namespace {
// windowBits 15 + 16 selects the gzip wrapper instead of the zlib one.
constexpr int kGzipWindowBits = 15 + 16;
} // namespace

std::string gzipCompress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Sized for the worst case, so that the single Z_FINISH call below can complete the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Even empty input yields a gzip header and trailer, so an empty result always means failure.
    return result == Z_STREAM_END ? out : std::string{};
}

std::optional<std::string> gzipDecompress(std::string_view bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    // Each round yields up to 16384 bytes: 40000 bytes of output arrive as 16384, 16384 and 7232.
    // A full chunk goes round again even with no input left, because zlib may still hold output.
    // Bytes after the end of the stream are ignored.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
        // Input used up without the end of the stream: truncated.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) result = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

} // namespace devserver
