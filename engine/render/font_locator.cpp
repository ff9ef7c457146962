/*
 * Turns bare font file names into paths and loads a fixed list of fonts into one chain. The first
 * font that loads becomes the primary and owns the later ones as its fallbacks, so a missing file
 * shortens the chain without breaking it.
 */
#include "engine/render/font_locator.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;

std::string FontLocator::find(std::string_view fileName, const std::string& assetsDir) {
    // Names come from content files; refuse anything that could leave the font folders.
    if (fileName.empty() || fileName.find('/') != std::string_view::npos ||
        fileName.find('\\') != std::string_view::npos || fileName == "." || fileName == "..") {
        return {};
    }
    // Passing an error code keeps these filesystem calls from throwing: a missing or unreadable
    // folder simply counts as not found.
    std::error_code ec;
    if (!assetsDir.empty()) {
        const fs::path inAssets = fs::path(assetsDir) / "Fonts" / fileName;
        if (fs::is_regular_file(inAssets, ec)) return inAssets.string();
    }
    for (const char* root : {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype"}) {
        if (!fs::is_directory(root, ec)) continue;
        // Looks exactly one folder below the root. Directory order is unspecified, so if two
        // packages hold the same name either may be returned.
        for (const auto& package : fs::directory_iterator(root, ec)) {
            const fs::path candidate = package.path() / fileName;
            if (fs::is_regular_file(candidate, ec)) return candidate.string();
        }
    }
    return {};
}

std::shared_ptr<Font> FontLocator::loadDefaultChain(const std::string& assetsDir) {
    // Order is priority: Font::pick() settles ties in favour of the earlier font, so the preferred
    // look comes first and the script-specific fonts follow.
    static constexpr const char* kChain[] = {
        "Comfortaa-Regular.ttf",   "NotoSans-Regular.ttf",  "NotoSansArabic-Regular.ttf",
        "NotoSansHebrew-Regular.ttf", "NotoSansThai-Regular.ttf", "wqy-microhei.ttc",
    };
    std::shared_ptr<Font> primary;
    for (const char* file : kChain) {
        const std::string path = find(file, assetsDir);
        std::shared_ptr<Font> font = path.empty() ? nullptr : Font::load(path);
        if (!font) {
            Log::warning("font: ", file, path.empty() ? " is not in " + assetsDir + "/Fonts or the system fonts" : " could not be loaded",
                         "; the rest of the chain stands in for it");
            continue;
        }
        if (!primary) {
            primary = font;
        } else {
            // Fallbacks all hang directly on the primary, since pick() does not look into a
            // fallback's own list.
            primary->addFallback(font);
        }
    }
    if (!primary) Log::error("font: no font of the default chain could be loaded; text is not drawn");
    return primary;
}

} // namespace eng
