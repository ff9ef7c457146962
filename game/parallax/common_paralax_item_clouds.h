#pragma once
// A parallax cloud of random size.
#include "engine/core/math.h"
#include "game/parallax/paralax_item.h"

namespace game {

class Common_ParalaxItem_Clouds : public ParalaxItem {
public:
    eng::Vec2 cloudSize_Range{0.5f, 1};

    /// A uniform random scale in cloudSize_Range.
    void SetImg() override;
};

} // namespace game
