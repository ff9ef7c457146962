/*
 * Builds the small pieces that levels have in common, with the two navigation buttons going
 * through LevelButton and the hint hand and car place made as plain child nodes of the root.
 */
#include "content/game/level_parts.h"

#include "content/game/level_art.h"
#include "game/toolkit/camera_controller.h"

namespace content {

using Margin = game::ObjectPosition::MARGIN_TYPE;

game::ButtonGeneral* BackButton(eng::Node& root) {
    return LevelButton::Build(root, {"Back", "Game/UI/Buttons/back", Margin::Top_left, Margin::Left, {0.06f, 0.06f},
                                     {0.1f, 0}, game::ObjectAnimation::SHOW_TYPE::position, 3, 0.2f});
}

game::ButtonGeneral* NextButton(eng::Node& root) {
    return LevelButton::Build(root, {"Next", "Game/UI/Buttons/next", Margin::Bottom_right, Margin::Right,
                                     {0.08f, 0.08f}, {0.1f, 0}, game::ObjectAnimation::SHOW_TYPE::position, 3, 0});
}

game::Hint_Hand* HintHand(eng::Node& root, std::function<std::optional<game::HintGesture>()> gesture) {
    eng::Node* n = root.createChild("HintHand");
    // The pivot is the fingertip, at the top left of the picture.
    LevelArt::Sprite(*n, "image", "Game/UI/hint_hand", {0, 0, 0}, {0.3f, 0.97f});
    // Follows the creation of the image, since that child must get the UI layer too.
    n->setLayerRecursive(game::CameraController::kUiLayer);
    // The component sits on the level's root and refers to the hand's node, so it does not depend
    // on that node being shown.
    auto* hint = root.add<game::Hint_Hand>();
    hint->hand = eng::Ref<eng::Node>(n);
    hint->gesture = std::move(gesture);
    return hint;
}

eng::Node* CarPlace(eng::Node& root, float y, float z) {
    eng::Node* place = root.createChild("CarPlace");
    // Only the position is set; whoever is given this node puts the car there.
    place->setLocalPosition({0, y, z});
    return place;
}

} // namespace content
