/*
 * Reads the given images, scales each to the same height and copies them left to right onto one
 * opaque background, then saves the result as PNG. A first pass loads the pictures and sums their
 * widths to size the canvas; a second pass draws them.
 */
#include "game/app/contact_strip.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace game {

namespace {
constexpr int kGap = 8;
// Reading stops at this size, and only the bytes read so far go to the decoder.
constexpr std::size_t kMaxShotBytes = 64u << 20;

std::unique_ptr<eng::Texture> Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 << 20);
    char c;
    while (bytes.size() < kMaxShotBytes && in.get(c)) bytes.push_back(static_cast<std::uint8_t>(c));
    auto texture = std::make_unique<eng::Texture>();
    if (!texture->loadImage(bytes)) return nullptr;
    return texture;
}
} // namespace

bool ContactStrip::Write(const std::vector<std::string>& shots, const std::string& out, int height) {
    std::vector<std::unique_ptr<eng::Texture>> pictures;
    int width = 0;
    for (const std::string& path : shots) {
        auto picture = Load(path);
        if (!picture || picture->height() <= 0) {
            eng::Log::error("ContactStrip: cannot read ", path);
            continue;
        }
        // Adding half the divisor rounds to the nearest pixel: 1920x1080 at height 180 gives 320,
        // plus the gap.
        width += (picture->width() * height + picture->height() / 2) / picture->height() + kGap;
        pictures.push_back(std::move(picture));
    }
    if (pictures.empty() || height <= 0) return false;
    eng::Texture strip(width + kGap, height + 2 * kGap, "contact_strip");
    strip.fill({43, 45, 66, 255});
    int x0 = kGap;
    for (const auto& picture : pictures) {
        // Must stay the same formula as in the loading pass, or the pictures would no longer fit
        // the canvas width.
        const int w = (picture->width() * height + picture->height() / 2) / picture->height();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w; ++x) {
                // The half offsets sample at pixel centres, keeping both axes strictly between 0
                // and 1.
                const eng::Color c = picture->sampleBilinear((x + 0.5f) / w, (y + 0.5f) / height);
                auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
                strip.setPixel(x0 + x, kGap + y, {byte(c.r), byte(c.g), byte(c.b), 255});
            }
        x0 += w + kGap;
    }
    const std::vector<std::uint8_t> png = strip.encodeToPng();
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file);
}

} // namespace game
