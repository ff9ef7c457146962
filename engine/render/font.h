#pragma once
// A TrueType/OpenType font file, opened through SDL_ttf at whatever pixel sizes are asked for.
// Text is shaped (HarfBuzz, through SDL_ttf) with the script and direction of the string, so
// Arabic joins and runs right to left and Thai marks stack. A font may carry fallbacks: pick()
// chooses, per string, the first font of the chain that has every glyph.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image_codec.h"

namespace eng {

class Font {
public:
    /// Sizes are clamped to this range of pixels.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;

    /// Opens the font file (face 0 of a collection); nullptr with a logged error on failure.
    static std::shared_ptr<Font> load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    /// Family name from the file, e.g. "Comfortaa".
    const std::string& familyName() const { return family_; }

    void addFallback(std::shared_ptr<Font> font);
    const std::vector<std::shared_ptr<Font>>& fallbacks() const { return fallbacks_; }

    bool hasGlyph(char32_t codepoint) const;
    /// True when every printable character of `utf8` has a glyph (line breaks and controls are ignored).
    bool covers(std::string_view utf8) const;
    /// This font or the first fallback that covers `utf8`; when none covers it, the one missing fewest.
    const Font& pick(std::string_view utf8) const;

    /// Horizontal advance of one glyph in pixels at `pixelSize`; 0 when the font lacks it.
    int advance(char32_t codepoint, int pixelSize) const;
    /// Shaped width in pixels of one line (kerning and joining included).
    int measureWidth(std::string_view utf8Line, int pixelSize) const;
    /// Height in pixels of a rendered line (ascent + descent).
    int lineHeight(int pixelSize) const;
    int ascent(int pixelSize) const;

    /// One line rendered in white with coverage in alpha, rows from the bottom; an empty image for
    /// empty text or when rendering fails.
    Image renderLine(std::string_view utf8Line, int pixelSize) const;

private:
    struct Impl;
    explicit Font(std::string path, std::unique_ptr<Impl> impl);

    std::string path_;
    std::string family_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::shared_ptr<Font>> fallbacks_;
};

} // namespace eng
