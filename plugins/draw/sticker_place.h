#pragma once
// Where a sticker lands on the body: the place near the touch that shows the most of it.
// A sticker shows where the body's shape is, the front layer (windows, lights, outline) is
// mostly clear and no wheel lies over the body.
#include <vector>

#include "engine/render/image_codec.h"
#include "plugins/draw/dab_stamp.h"

namespace drawplugin {

struct StickerPlace {
    int x = 0, y = 0; ///< the sticker's centre, surface pixels
};

/// Per body pixel 1 where a sticker would be seen, else 0. `frontAlpha` (the front layer's
/// alpha) may be null or of another size (then only the shape counts); wheels are circles in
/// surface pixels.
struct WheelCircle {
    float x = 0, y = 0, radius = 0;
};
A8Plane StickerVisibleArea(const A8Plane& shape, const A8Plane* frontAlpha, const std::vector<WheelCircle>& wheels);

/// Of the centres within `reach` of (cx, cy) that show nearly as much of the sticker's opaque
/// pixels as the best of them, the nearest. With nothing visible in reach, the touch itself.
StickerPlace PlaceSticker(const A8Plane& visible, const eng::Image& sticker, int cx, int cy, int reach);

} // namespace drawplugin
