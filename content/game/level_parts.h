#pragma once
// Pieces several level templates share: the level object's place in the
// level order, the common buttons, and the place where the car stands.
#include <functional>
#include <optional>

#include "content/game/level_button.h"
#include "engine/core/node.h"
#include "game/flow/level_type.h"
#include "game/toolkit/hint_hand.h"

namespace content {

/// Sets the level's own, previous and next level.
template <class Level>
Level* AddLevel(eng::Node& root, game::LEVEL_TYPE current, game::LEVEL_TYPE prev, game::LEVEL_TYPE next) {
    auto* level = root.add<Level>();
    level->curentLevel = current;
    level->prevLevel = prev;
    level->nextLevel = next;
    return level;
}

/// The back button in the top-left corner.
game::ButtonGeneral* BackButton(eng::Node& root);
/// The Next button in the bottom-right corner.
game::ButtonGeneral* NextButton(eng::Node& root);
/// The hint hand of a level: shows `gesture` after a while without a touch.
game::Hint_Hand* HintHand(eng::Node& root, std::function<std::optional<game::HintGesture>()> gesture);
/// An empty node where the car stands (on the near lane, centred).
eng::Node* CarPlace(eng::Node& root, float y, float z = 1);

} // namespace content
