/*
 * Sets the animator's "offset" parameter once at start to a random value from 0 to 0.5, if an
 * animator is assigned.
 */
#include "game/menu/animation_offset.h"

#include "engine/anim/keyframe_animator.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace game {

void Animation_Offset::start() {
    if (eng::KeyframeAnimator* animator = buttonAnimator.get())
        animator->setFloat("offset", node().world().random().range(0.0f, 0.5f));
}

} // namespace game
