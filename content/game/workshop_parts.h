#pragma once
// What the two workshop levels share: the room with its windows, the tools
// that slide in from the right, the machines that come down from above, the
// tool buttons with their markers, and the frame animations.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/audio/audio_types.h"
#include "game/cars/car_face.h"
#include "game/workshop/workshop_tool_general.h"

namespace eng {
class Node;
class ParticleSystem;
} // namespace eng

namespace game {
class ButtonGeneral;
class SpriteAnimator;
class Workshop_Action_Buttons;
class Workshop_General;
class Workshop_Tool_AutoWashing;
} // namespace game

namespace content {

/// The room: sky, clouds and passing cars behind the windows, wall and floor in front of them.
void WorkshopRoom(eng::Node& root, game::Workshop_General& level);
/// Where the car stands in the workshop.
constexpr float kWorkshopCarY = -0.82f;

struct ToolSetup {
    std::string name;
    std::string art;
    eng::Vec2 tip;                 ///< the working tip, from the tool's origin
    eng::Vec2 showOffset;          ///< from the right screen edge, where it waits
    game::Workshop_Tool_General::TOOL_TYPE type;
    game::SOUND_TYPE sound = game::SOUND_TYPE::NONE;
    game::Car_Face::FACE_TYPE faceDown = game::Car_Face::FACE_TYPE::none;
    game::Car_Face::FACE_TYPE faceUp = game::Car_Face::FACE_TYPE::none;
    std::string particle;          ///< particle image at the tip; empty: none
};

/// A hand tool of kind T, hidden beyond the right edge, touchable by the main camera.
template <class T>
T* BuildTool(eng::Node& root, const ToolSetup& setup);

/// A machine of the automatic wash or the dryer: it comes down from above the screen.
game::Workshop_Tool_AutoWashing* BuildMachine(eng::Node& root, const std::string& name, const std::string& body,
                                              game::Workshop_Tool_General::TOOL_TYPE type, game::SOUND_TYPE sound);
/// A looping frame animation (hidden until it plays) under `parent`.
game::SpriteAnimator* FrameAnimation(eng::Node& parent, const std::string& name, const std::string& frames, int count,
                                     eng::Vec3 position, float fps);

/// A tool button in the left column (row 0 at the top), with its selection marker behind it.
game::ButtonGeneral* ToolButton(eng::Node& root, game::Workshop_Action_Buttons& marks, const std::string& name,
                                const std::string& art, int row);

} // namespace content
