#pragma once
// One drawable wheel of a car template: its own image (empty textureName: the
// shared wheel) and the two sprites that show it, plain below, drawable on top.
#include <string>

#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace game {

struct Car_DrawPlugin_WhellInfo {
    std::string name;        ///< label
    std::string textureName; ///< car-specific wheel image in the car's folder; "" = shared wheel
    eng::Ref<eng::SpriteRenderer> dirtySR;
    eng::Ref<eng::SpriteRenderer> imgSR;
};

} // namespace game
