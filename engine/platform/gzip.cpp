/*
 * Packs and unpacks gzip data in memory through zlib, moving output through a fixed 64 KiB chunk
 * into a growing vector. Decompression also takes zlib-wrapped input, joins the output of
 * consecutive gzip members and reports problems in the result, while compression throws if zlib
 * cannot start. Once a stream is initialised, each exit must end it to free zlib's state.
 */
#include "engine/platform/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace eng {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

// The two bytes 1f 8b open every gzip member, so anything else after a finished stream is treated
// as stray data.
bool startsGzipMember(std::span<const std::uint8_t> rest) {
    return rest.size() >= 2 && rest[0] == 0x1f && rest[1] == 0x8b;
}

GzipResult failure(std::string text) {
    GzipResult result;
    result.error = std::move(text);
    return result;
}

} // namespace

GzipResult Gzip::decompress(std::span<const std::uint8_t> input, std::size_t maxOutput) {
    if (input.empty()) return failure("empty input");

    z_stream stream{};
    // 15 window bits + 32: detect gzip or zlib wrapping from the header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return failure("inflate init failed");

    const Bytef* begin = input.data();
    stream.next_in = const_cast<Bytef*>(begin);
    GzipResult result;
    std::uint8_t chunk[kChunk];
    for (;;) {
        // Recomputed from next_in on each pass, because inflate() moves that pointer by however
        // much it used.
        std::size_t consumed = static_cast<std::size_t>(stream.next_in - begin);
        // zlib counts input in uInt; feed very large inputs in pieces.
        if (stream.avail_in == 0)
            stream.avail_in = static_cast<uInt>(std::min<std::size_t>(input.size() - consumed, 1u << 30));
        stream.next_out = chunk;
        stream.avail_out = kChunk;
        int code = inflate(&stream, Z_NO_FLUSH);
        if (code == Z_NEED_DICT || code == Z_DATA_ERROR || code == Z_MEM_ERROR || code == Z_STREAM_ERROR) {
            std::string why = stream.msg ? stream.msg : "corrupt stream";
            inflateEnd(&stream);
            return failure("bad compressed data: " + why);
        }
        std::size_t produced = kChunk - stream.avail_out;
        // Checked before appending, so the result never grows past the limit however far the input
        // expands. With a limit of 10 and 8 bytes held, 2 more pass and 3 more fail. The failure
        // carries none of the bytes decoded so far.
        if (result.bytes.size() + produced > maxOutput) {
            inflateEnd(&stream);
            return failure("decompressed size exceeds the limit of " + std::to_string(maxOutput) + " bytes");
        }
        result.bytes.insert(result.bytes.end(), chunk, chunk + produced);

        consumed = static_cast<std::size_t>(stream.next_in - begin);
        if (code == Z_STREAM_END) {
            std::span<const std::uint8_t> rest = input.subspan(consumed);
            if (rest.empty()) break;
            if (!startsGzipMember(rest)) {
                inflateEnd(&stream);
                return failure("unexpected data after the end of the stream");
            }
            inflateReset(&stream); // the next gzip member; next_in and avail_in stay
            continue;
        }
        // No end yet, every byte read and room left for output: the stream stops short.
        bool inputDone = consumed == input.size() && stream.avail_in == 0;
        // A full chunk with all input read is not yet an error, as zlib may still hold output; the
        // loop runs again to fetch it. Z_BUF_ERROR means that no further progress was possible.
        if (code == Z_BUF_ERROR || (inputDone && stream.avail_out > 0)) {
            inflateEnd(&stream);
            return failure("truncated stream");
        }
    }
    inflateEnd(&stream);
    result.ok = true;
    return result;
}

std::vector<std::uint8_t> Gzip::compress(std::span<const std::uint8_t> input, int level) {
    z_stream stream{};
    level = std::clamp(level, -1, 9);
    // 15 window bits + 16: gzip wrapper.
    if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate init failed");
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[kChunk];
    std::size_t offset = 0;
    int code = Z_OK;
    do {
        std::size_t remaining = input.size() - offset;
        uInt feed = static_cast<uInt>(std::min<std::size_t>(remaining, 1u << 30));
        stream.next_in = const_cast<Bytef*>(input.data() + offset);
        stream.avail_in = feed;
        offset += feed;
        // Z_FINISH goes with the last piece of input. Empty input gets it on the first pass, so it
        // still yields a complete gzip stream with no content.
        int flush = offset >= input.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = chunk;
            stream.avail_out = kChunk;
            code = deflate(&stream, flush);
            // Only the filled part of the chunk is appended. A completely filled chunk may mean
            // more output is waiting, so deflate() is called again before new input replaces
            // next_in.
            out.insert(out.end(), chunk, chunk + (kChunk - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (code != Z_STREAM_END);
    deflateEnd(&stream);
    return out;
}

} // namespace eng
