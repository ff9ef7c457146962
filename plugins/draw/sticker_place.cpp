/*
 * Finds where to put a sticker in two steps that share one mask. StickerVisibleArea marks with 1
 * each body pixel that neither the front layer nor a wheel hides, and PlaceSticker slides a coarse
 * sample of the sticker over that mask and counts the samples landing on marked pixels. The mask
 * and the touch point must use the same surface pixels.
 */
#include "plugins/draw/sticker_place.h"

#include <algorithm>

namespace drawplugin {
namespace {

// Candidate centres and sticker pixels are sampled this far apart: a tap stays cheap.
constexpr int kStep = 4;
// Front pixels at least this opaque hide what lies under them.
constexpr std::uint8_t kFrontCovers = 128;

} // namespace

A8Plane StickerVisibleArea(const A8Plane& shape, const A8Plane* frontAlpha, const std::vector<WheelCircle>& wheels) {
    A8Plane visible;
    visible.reset(shape.width, shape.height, 0);
    // One index reads both planes below, so a front layer of another size would be read at the
    // wrong pixels.
    const bool useFront = frontAlpha && frontAlpha->width == shape.width && frontAlpha->height == shape.height &&
                          frontAlpha->values.size() == static_cast<std::size_t>(shape.width) * shape.height;
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * shape.width + x;
            if (shape.values[i] == 0) continue;
            if (useFront && frontAlpha->values[i] >= kFrontCovers) continue;
            bool underWheel = false;
            for (const WheelCircle& w : wheels) {
                // Measured from the pixel's middle, hence the half; a pixel exactly on the
                // circle's edge counts as covered.
                const float dx = static_cast<float>(x) + 0.5f - w.x, dy = static_cast<float>(y) + 0.5f - w.y;
                if (dx * dx + dy * dy <= w.radius * w.radius) underWheel = true;
            }
            if (!underWheel) visible.values[i] = 1;
        }
    return visible;
}

StickerPlace PlaceSticker(const A8Plane& visible, const eng::Image& sticker, int cx, int cy, int reach) {
    struct Sample {
        int dx, dy;
    };
    // Offsets from the sticker's centre: a 100 pixel wide sticker is sampled at dx -50, -46 and so
    // on up to 46.
    std::vector<Sample> opaque;
    for (int py = 0; py < sticker.height; py += kStep)
        for (int px = 0; px < sticker.width; px += kStep)
            if (sticker.pixels[static_cast<std::size_t>(py) * sticker.width + px].a >= 128)
                opaque.push_back({px - sticker.width / 2, py - sticker.height / 2});
    struct Candidate {
        int ox, oy, shown;
        long distance;
    };
    std::vector<Candidate> candidates;
    int mostShown = 0;
    // With reach 8 the offsets are -8, -4, 0, 4 and 8, and the corner (8, 8) is dropped because
    // 128 is more than 64.
    for (int oy = -reach; oy <= reach; oy += kStep)
        for (int ox = -reach; ox <= reach; ox += kStep) {
            const long distance = static_cast<long>(ox) * ox + static_cast<long>(oy) * oy;
            if (distance > static_cast<long>(reach) * reach) continue;
            int shown = 0;
            for (const Sample& s : opaque) {
                const int x = cx + ox + s.dx, y = cy + oy + s.dy;
                if (x >= 0 && y >= 0 && x < visible.width && y < visible.height && visible.at(x, y)) ++shown;
            }
            candidates.push_back({ox, oy, shown, distance});
            mostShown = std::max(mostShown, shown);
        }
    // Nearly as much as the best place shows is enough: the sticker stays as near the touch as it can.
    StickerPlace best{cx, cy};
    long bestDistance = -1;
    // If the best centre shows 50 samples, 40 are enough. On equal distance the first one scanned
    // stays, and when nothing shows no candidate passes.
    for (const Candidate& c : candidates)
        if (mostShown > 0 && c.shown * 10 >= mostShown * 8 && (bestDistance < 0 || c.distance < bestDistance)) {
            best = {cx + c.ox, cy + c.oy};
            bestDistance = c.distance;
        }
    return best;
}

} // namespace drawplugin
