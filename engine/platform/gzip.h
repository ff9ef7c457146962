#pragma once
// gzip / zlib streams. Decompression accepts both wrappings (detected from the
// header) and several concatenated gzip members; a bad, truncated or oversized
// stream comes back as an error value, never as a crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct GzipResult {
    bool ok = false;
    std::vector<std::uint8_t> bytes; ///< the decompressed bytes when ok
    std::string error;               ///< what went wrong when not ok
};

class Gzip {
public:
    /// Default ceiling on decompressed output: a guard against decompression bombs.
    static constexpr std::size_t kDefaultMaxOutput = 64u * 1024u * 1024u;

    [[nodiscard]] static GzipResult decompress(std::span<const std::uint8_t> input,
                                               std::size_t maxOutput = kDefaultMaxOutput);
    /// gzip-wrapped output; level 0 (store) to 9 (smallest), -1 for zlib's default.
    [[nodiscard]] static std::vector<std::uint8_t> compress(std::span<const std::uint8_t> input, int level = -1);

    static std::span<const std::uint8_t> asBytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

} // namespace eng
