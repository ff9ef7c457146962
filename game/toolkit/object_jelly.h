#pragma once
// A squash that rings and dies out, ending exactly at the start scale.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class Object_Jelly : public eng::Component {
public:
    eng::Ref<eng::Node> _transform;
    float _time = 1;
    float _scaleA = 0.1f;
    float _scaleT = 10;
    eng::Vec3 _localScale;
    bool _isInit = false;
    bool _isPlay = false;
    std::function<void()> _onActionComplete;

    bool IsPlay() const { return _isPlay; }
    void SetJelly(float delay, std::function<void()> onActionComplete);
    void SetJelly(std::function<void()> onActionComplete) { SetJelly(0, std::move(onActionComplete)); }
    void SetJelly(float delay);
    void SetJelly() { SetJelly(0.0f); }
    void ReInit();
    /// e(t) = (1 + cos(pi t)) / 2: falls smoothly from 1 to 0.
    static float Envelope(float t);

private:
    eng::Node& Target();
};

} // namespace game
