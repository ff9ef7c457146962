// Text from the locale file and the services: decoding any bytes gives code points that encode
// to valid UTF-8, and sanitising is idempotent.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/text_script.h"
#include "engine/render/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::u32string decoded = eng::Utf8::decode(bytes);
    for (char32_t c : decoded) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort();
    }
    const std::string clean = eng::Utf8::encode(decoded);
    if (eng::Utf8::sanitize(clean) != clean) std::abort();
    if (eng::Utf8::decode(clean) != decoded) std::abort();
    (void)eng::TextScriptDetector::detect(decoded);
    return 0;
}
