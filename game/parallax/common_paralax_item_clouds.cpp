/*
 * Scales a cloud by one random factor on both x and y, keeping its proportions.
 */
#include "game/parallax/common_paralax_item_clouds.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace game {

void Common_ParalaxItem_Clouds::SetImg() {
    const float s = node().world().random().range(cloudSize_Range.x, cloudSize_Range.y);
    node().setLocalScale({s, s, 1});
}

} // namespace game
