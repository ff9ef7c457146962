#pragma once
// The sprayer: its spray shows while it works; dragged off the car it keeps
// spraying for half a second, released it stops at once.
#include "engine/core/ref.h"
#include "engine/flow/routine.h"
#include "game/workshop/workshop_tool_general.h"

namespace game {

class SpriteAnimator;

class Workshop_Tool_Sprayer : public Workshop_Tool_General {
public:
    eng::Ref<SpriteAnimator> spriteAnimator;

    void SetToolWork_Virtual(bool flag, bool isTouchUp) override;
    bool IsSprayShown() const;

private:
    void SetSpray(bool flag);
    eng::Routine StopAfterDelay();
    eng::RoutineHandle delayedStop_;
};

} // namespace game
