#pragma once
// Picks the writing system of a string for the shaper: the first letter from a script that needs
// it decides (Arabic and Hebrew run right to left; Thai and CJK need their own shaping rules).
#include <string_view>

namespace eng {

struct TextScript {
    /// ISO 15924 code, e.g. "Latn", "Arab".
    const char* code = "Latn";
    bool rightToLeft = false;
};

class TextScriptDetector {
public:
    static TextScript detect(std::u32string_view text);
};

} // namespace eng
