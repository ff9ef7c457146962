#pragma once
// The wheel brush: a hand tool with the shared behaviour only (its kind, sound,
// faces and particles come from the scene data).
#include "game/workshop/workshop_tool_general.h"

namespace game {

class Workshop_Tool_Brush : public Workshop_Tool_General {};

} // namespace game
