#pragma once
// Finds the font files the game ships: first in <assets>/Fonts/, then where Debian's font
// packages install them (/usr/share/fonts/{truetype,opentype}/<package>/).
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/font.h"

namespace eng {

class FontLocator {
public:
    /// Full path of `fileName` (a bare file name, no folders), or empty when it is nowhere.
    static std::string find(std::string_view fileName, const std::string& assetsDir);

    /// The game's text font with fallbacks for Greek, Cyrillic, Arabic, Hebrew, Thai and CJK;
    /// the first font found leads the chain; nullptr when none is found.
    static std::shared_ptr<Font> loadDefaultChain(const std::string& assetsDir);
};

} // namespace eng
