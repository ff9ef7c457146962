// fuzz-libs: engine_platform
// Any byte string given to the decompressor yields a value or an error, within
// the size cap; whatever decompresses must survive a compress round trip.
#include "engine/platform/gzip.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kCap = 1 << 20;
    eng::GzipResult result = eng::Gzip::decompress({data, size}, kCap);
    if (result.ok == !result.error.empty()) std::abort();
    if (!result.ok) return 0;
    if (result.bytes.size() > kCap) std::abort();
    eng::GzipResult again = eng::Gzip::decompress(eng::Gzip::compress(result.bytes, 1), kCap);
    if (!again.ok || again.bytes != result.bytes) std::abort();
    return 0;
}
