/*
 * Measures text and draws it into pictures through SDL_ttf. Font::load starts the library and
 * opens the file once as a probe; later glyph and size queries go through Impl, which opens
 * further pixel sizes on demand and keeps them until the font is destroyed. Measuring and drawing
 * a line both sanitize the text and set its script and direction on the shared handle before
 * calling the library, so their shaping agrees. Only pick() looks at the fallbacks, so a caller
 * picks a font first, then measures and draws with the one returned.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/core/log.h"
#include "engine/render/text_script.h"
#include "engine/render/utf8.h"

namespace eng {

namespace {

// The result of the first call is kept, so a failed start is not tried again.
bool ttfReady() {
    // TTF_Init only starts FreeType; no video subsystem is needed. Kept open for the process.
    static const bool ready = [] {
        if (TTF_Init() != 0) {
            Log::error("font: TTF_Init failed: ", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

// The largest line image drawn: far wider than any screen at the largest pixel size.
constexpr long long kMaxLinePixels = 16384LL * 4 * Font::kMaxPixelSize;
// A line is a few pixel sizes tall (accents, stacked marks) and each character a few wide; a
// font claiming far more is damaged, and drawing it would cost a picture of tens of MiB.
constexpr long long kMaxLineSizes = 8;

int clampSize(int pixelSize) { return std::clamp(pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize); }

// Leaves out the control ranges 0x00-0x1F and 0x7F-0x9F, so a line break never counts as a missing
// glyph.
bool isPrintable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

} // namespace

struct Font::Impl {
    std::string path;
    /// One SDL_ttf handle per pixel size in use.
    mutable std::map<int, TTF_Font*> sizes;

    ~Impl() {
        for (auto& [size, font] : sizes) TTF_CloseFont(font);
    }

    // Clamping comes before the lookup, so sizes 600 and 512 share one handle. A failed open is
    // not stored, and the next call tries again. The map changes even under const methods, so
    // calls from several threads would need a lock.
    TTF_Font* at(int pixelSize) const {
        pixelSize = clampSize(pixelSize);
        auto it = sizes.find(pixelSize);
        if (it != sizes.end()) return it->second;
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
        if (!font) {
            Log::error("font: cannot open ", path, " at ", pixelSize, " px (", TTF_GetError(), "); text in it is not drawn");
            return nullptr;
        }
        sizes[pixelSize] = font;
        return font;
    }

    /// Sets the shaper's script and direction for `text` on the handle.
    TTF_Font* shapedFor(std::string_view utf8, int pixelSize) const {
        // Direction and script stay on the cached handle after the call, so they are set anew for
        // each string; otherwise Latin text measured after Arabic would still be shaped right to
        // left.
        TTF_Font* font = at(pixelSize);
        if (!font) return nullptr;
        const TextScript script = TextScriptDetector::detect(Utf8::decode(utf8));
        TTF_SetFontDirection(font, script.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(font, script.code);
        return font;
    }
};

std::shared_ptr<Font> Font::load(const std::string& path) {
    if (!ttfReady()) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    TTF_Font* probe = impl->at(32);
    if (!probe) return nullptr;
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Font> font(new Font(path, std::move(impl)));
    const char* family = TTF_FontFaceFamilyName(probe);
    font->family_ = family ? family : "";
    return font;
}

Font::Font(std::string path, std::unique_ptr<Impl> impl) : path_(std::move(path)), impl_(std::move(impl)) {}

// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
Font::~Font() = default;

void Font::addFallback(std::shared_ptr<Font> font) {
    // A font holding a shared_ptr to itself would never be freed.
    if (font && font.get() != this) fallbacks_.push_back(std::move(font));
}

bool Font::hasGlyph(char32_t codepoint) const {
    TTF_Font* font = impl_->at(32);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

bool Font::covers(std::string_view utf8) const {
    for (char32_t c : Utf8::decode(utf8)) {
        if (isPrintable(c) && !hasGlyph(c)) return false;
    }
    return true;
}

const Font& Font::pick(std::string_view utf8) const {
    const std::u32string text = Utf8::decode(utf8);
    auto missing = [&](const Font& f) {
        int count = 0;
        // Repeated characters count each time they occur.
        for (char32_t c : text) count += isPrintable(c) && !f.hasGlyph(c);
        return count;
    };
    const Font* best = this;
    int bestMissing = missing(*this);
    for (const auto& fallback : fallbacks_) {
        if (bestMissing == 0) break;
        const int m = missing(*fallback);
        // Strictly fewer, so the earlier font wins a tie: with 3 missing here and 1, 1 in two
        // fallbacks, the first fallback is chosen. Fallbacks of a fallback are not searched.
        if (m < bestMissing) {
            best = fallback.get();
            bestMissing = m;
        }
    }
    return *best;
}

int Font::advance(char32_t codepoint, int pixelSize) const {
    TTF_Font* font = impl_->at(pixelSize);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, adv = 0;
    if (!font || !TTF_GlyphIsProvided32(font, codepoint)) return 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &adv) != 0) return 0;
    return adv;
}

int Font::measureWidth(std::string_view utf8Line, int pixelSize) const {
    if (utf8Line.empty()) return 0;
    const std::string text = Utf8::sanitize(utf8Line);
    TTF_Font* font = impl_->shapedFor(text, pixelSize);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int Font::lineHeight(int pixelSize) const {
    TTF_Font* font = impl_->at(pixelSize);
    return font ? TTF_FontHeight(font) : 0;
}

int Font::ascent(int pixelSize) const {
    TTF_Font* font = impl_->at(pixelSize);
    return font ? TTF_FontAscent(font) : 0;
}

Image Font::renderLine(std::string_view utf8Line, int pixelSize) const {
    Image image;
    if (utf8Line.empty()) return image;
    const std::string text = Utf8::sanitize(utf8Line);
    TTF_Font* font = impl_->shapedFor(text, pixelSize);
    if (!font) return image;
    // A damaged or hostile font can claim glyphs of any size: measure before a surface is made.
    int width = 0, height = 0;
    // The handle was opened at the clamped size, so the limits use it too. At 20 px, ten
    // characters may measure at most 160 px high and 1600 px wide.
    const long long size = clampSize(pixelSize);
    const long long characters = static_cast<long long>(Utf8::decode(text).size());
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0 || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > kMaxLinePixels || height > kMaxLineSizes * size ||
        width > kMaxLineSizes * size * characters) {
        Log::warning("font ", path_, ": a line of ", text.size(), " bytes measures ", width, "x", height,
                     " px, past what a line may take; it is not drawn");
        return image;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        Log::warning("font ", path_, ": cannot render text: ", TTF_GetError());
        return image;
    }
    // RGBA32 means bytes in the order R, G, B, A on any platform, matching Color32, so rows can be
    // copied whole.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        Log::warning("font ", path_, ": cannot convert text surface: ", SDL_GetError());
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL stores the top row first and Image the bottom row first: in a picture 20 rows high,
        // row 0 lands in row 19. Source rows step by pitch, which may exceed width × 4 through
        // padding.
        std::memcpy(&image.pixels[static_cast<std::size_t>(rgba->h - 1 - y) * rgba->w], bytes + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace eng
