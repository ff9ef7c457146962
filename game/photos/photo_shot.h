#pragma once
// A photo of the world as one camera sees it, drawn apart from the frame on the screen: the
// same picture without the cameras over it (the buttons, the service layer's panels).
#include <optional>

#include "engine/render/image_codec.h"

namespace eng {
class Camera;
class World;
} // namespace eng

namespace game {

/// The camera's view at the screen's size (nullopt when the screen has no size).
std::optional<eng::Image> TakePhoto(eng::World& world, eng::Camera& camera);

} // namespace game
