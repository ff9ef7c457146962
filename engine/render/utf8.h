#pragma once
// UTF-8 to code points and back. Malformed bytes (bad lead or continuation bytes, overlong forms,
// surrogates, values past U+10FFFF) decode to U+FFFD, so any byte string becomes valid text.
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    static std::u32string decode(std::string_view bytes);
    static std::string encode(std::u32string_view text);
    /// decode then encode: the same text with every malformed sequence replaced.
    static std::string sanitize(std::string_view bytes) { return encode(decode(bytes)); }
};

} // namespace eng
