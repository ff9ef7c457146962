#pragma once
// The paint brush: its tip and its particles take the car's paint colour.
#include "engine/core/ref.h"
#include "game/workshop/workshop_tool_general.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class Workshop_Tool_PaintBrush : public Workshop_Tool_General {
public:
    eng::Ref<eng::SpriteRenderer> _liquidSR;

    void ToolUpdate() override;
    void SetToolWork_Virtual(bool flag, bool isTouchUp) override;
};

} // namespace game
