/*
 * Returns the script tag and direction of the first code point that falls in one of the listed
 * Unicode ranges. Latin letters, digits and ASCII spaces match none and are passed over, so "12 "
 * before Hebrew still gives "Hebr"; text without a match, or empty text, is "Latn".
 */
#include "engine/render/text_script.h"

namespace eng {

namespace {

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

} // namespace

TextScript TextScriptDetector::detect(std::u32string_view text) {
    for (char32_t c : text) {
        if (in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) || in(c, 0xFB50, 0xFDFF) ||
            in(c, 0xFE70, 0xFEFF))
            return {"Arab", true};
        if (in(c, 0x0590, 0x05FF) || in(c, 0xFB1D, 0xFB4F)) return {"Hebr", true};
        if (in(c, 0x0E00, 0x0E7F)) return {"Thai", false};
        if (in(c, 0x3040, 0x309F)) return {"Hira", false};
        if (in(c, 0x30A0, 0x30FF)) return {"Kana", false};
        if (in(c, 0xAC00, 0xD7AF) || in(c, 0x1100, 0x11FF)) return {"Hang", false};
        // CJK punctuation and full-width forms count too, so an opening U+300C before Hiragana
        // gives "Hani".
        if (in(c, 0x4E00, 0x9FFF) || in(c, 0x3400, 0x4DBF) || in(c, 0x3000, 0x303F) || in(c, 0xFF00, 0xFFEF))
            return {"Hani", false};
        if (in(c, 0x0400, 0x052F)) return {"Cyrl", false};
        if (in(c, 0x0370, 0x03FF) || in(c, 0x1F00, 0x1FFF)) return {"Grek", false};
    }
    return {"Latn", false};
}

} // namespace eng
