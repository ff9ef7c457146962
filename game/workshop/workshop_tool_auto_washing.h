#pragma once
// The automatic wash (and, as `auto_dry`, the painting stage's dryer): it
// slides in, runs for `washingTime` seconds reporting its progress every
// frame, and slides out.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/flow/routine.h"
#include "game/workshop/workshop_tool_general.h"

namespace game {

class SpriteAnimator;

class Workshop_Tool_AutoWashing : public Workshop_Tool_General {
public:
    std::function<void(float)> OnAutoWashing_Processing;
    std::function<void()> OnAutoWashingAnimation_ShowComplete, OnAutoWashingAnimation_HideComplete;
    float washingTime = 5;
    eng::Ref<eng::ParticleSystem> particleSteam;
    std::vector<eng::Ref<SpriteAnimator>> list_spriteAnimator;

    void PlayWashingAnim(bool flag);
    void OnObjectAnimation_ShowComplete() override;
    void OnObjectAnimation_HideComplete() override;
    void Init_Virtual() override;

private:
    eng::Routine Run();
};

} // namespace game
