#include <gtest/gtest.h>

#include "engine/render/utf8.h"

namespace eng {
namespace {

TEST(Utf8, DecodesEveryLengthAndEncodesBack) {
    const std::string text = "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x9A\x97";  // A é 中 🚗
    const std::u32string decoded = Utf8::decode(text);
    EXPECT_EQ(decoded, (std::u32string{U'A', 0xE9, 0x4E2D, 0x1F697}));
    EXPECT_EQ(Utf8::encode(decoded), text);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    const char32_t R = Utf8::kReplacement;
    struct Case { std::string bytes; std::u32string expected; };
    const Case cases[] = {
        {"\x80" "a", {R, U'a'}},                       // stray continuation byte
        {"\xC3", {R}},                                 // truncated at the end
        {"\xE4\xB8" "a", {R, U'a'}},                   // truncated before an ASCII byte
        {"\xC0\xAF", {R}},                             // overlong '/'
        {"\xED\xA0\x80", {R}},                         // surrogate
        {"\xF4\x90\x80\x80", {R}},                     // past U+10FFFF
        {"\xFF" "b", {R, U'b'}},                       // invalid lead byte
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::decode(c.bytes), c.expected) << c.bytes.size();
    EXPECT_EQ(Utf8::sanitize("ok\xC3"), "ok\xEF\xBF\xBD");
}

} // namespace
} // namespace eng
