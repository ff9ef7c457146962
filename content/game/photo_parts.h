#pragma once
// The photo pieces of the levels: the street's camera button with its flash, and the menu's
// album button with its panel.
namespace eng {
class Node;
}
namespace game {
class ButtonGeneral;
}

namespace content {

/// The camera button in the street's top-right corner and the white flash over the screen.
void CameraButton(eng::Node& root);
/// The album button in the menu's bottom-left corner (shown with `play`) and its hidden panel.
void AlbumPanel(eng::Node& root, game::ButtonGeneral* play);

} // namespace content
