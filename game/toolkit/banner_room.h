#pragma once
// The room the ad banner takes on the screen as drawn: the share of the screen's height and the
// edge it lies at. The game keeps its world and its edge-anchored objects out of that room. The
// program says where the figure comes from (the SDK's banner blockers); without a source there is
// no banner.
#include <functional>

namespace game {

struct BannerRoom {
    float share = 0; ///< 0 … 0.5 of the screen's height
    bool top = false;
    bool operator==(const BannerRoom&) const = default;

    static std::function<BannerRoom()> source;
    /// The source's figure, the share limited to 0 … 0.5.
    static BannerRoom Current();
};

} // namespace game
