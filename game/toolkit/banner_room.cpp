/*
 * Asks the installed source anew on each call and limits its answer, caching nothing.
 */
#include "game/toolkit/banner_room.h"

#include <algorithm>
#include <cmath>

namespace game {

std::function<BannerRoom()> BannerRoom::source;

BannerRoom BannerRoom::Current() {
    if (!source) return {};
    BannerRoom room = source();
    // Clamping alone would let NaN through. The 0.5 limit also keeps the divisor 1 - share in
    // CameraController at 0.5 or more.
    room.share = std::isfinite(room.share) ? std::clamp(room.share, 0.0f, 0.5f) : 0.0f;
    return room;
}

} // namespace game
