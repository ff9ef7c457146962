/*
 * Converts between UTF-8 and code points without ever failing on malformed input. decode() takes
 * the sequence length and the smallest permitted value from the lead byte, gathers the
 * continuation bytes and checks the result. encode() chooses one to four bytes by the size of the
 * code point. Both put U+FFFD in place of what is not valid.
 */
#include "engine/render/utf8.h"

namespace eng {

std::u32string Utf8::decode(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        char32_t cp = 0, minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte or a lead of 0xF8 and above costs one byte and gives one
            // replacement.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        // Also stops at the end of the input, so a cut-off last sequence is not read past.
        for (; got < extra && j < bytes.size(); ++got, ++j) {
            const unsigned char c = static_cast<unsigned char>(bytes[j]);
            if ((c & 0xC0) != 0x80) break;
            // Each continuation byte adds six bits: C3 A9 starts with 0x03, which becomes 0xC0,
            // and 0x29 makes it U+00E9.
            cp = (cp << 6) | (c & 0x3F);
        }
        // `minimum` catches overlong forms: C0 80 decodes to 0, below 0x80. A complete but invalid
        // sequence such as ED A0 80 is consumed whole as one replacement, while E2 82 41 gives one
        // replacement and then 'A'.
        if (got < extra || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Resume at the first byte that was not a valid continuation.
            i = got < extra ? j : i + 1 + extra;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string Utf8::encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        // Replaced before the length is chosen, so the replacement is written as an ordinary
        // three-byte character.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace eng
