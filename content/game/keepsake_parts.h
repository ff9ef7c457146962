#pragma once
// The pieces of the levels that keep what the child made: the street's camera button with its
// flash, the menu's album button with its panel, and the menu's "start again" button.
namespace eng {
class Node;
}
namespace game {
class ButtonGeneral;
class Menu_CarController;
} // namespace game

namespace content {

/// The camera button in the street's top-right corner and the white flash over the screen.
void CameraButton(eng::Node& root);
/// The album button in the menu's bottom-left corner (shown with `play`) and its hidden panel.
void AlbumPanel(eng::Node& root, game::ButtonGeneral* play);
/// The "start again" button near the menu's bottom-right corner, for the car `chooser` shows.
void StartAgainButton(eng::Node& root, game::ButtonGeneral* play, game::Menu_CarController* chooser);

} // namespace content
