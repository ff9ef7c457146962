#pragma once
// gzip streams for the scenario service's replies (and for tests that read them back).
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

/// The bytes as one gzip member (RFC 1952).
std::string gzipCompress(std::string_view bytes);

/// The decompressed bytes, or nothing when the input is not a complete gzip stream.
std::optional<std::string> gzipDecompress(std::string_view bytes);

} // namespace devserver
