/*
 * Holds the wobble's factors, timing and captured rest pose; the routine that plays it is a friend
 * so that it can reach the private target node.
 */
#pragma once
// A jelly that wobbles scale, rotation and position by chosen factors.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tweens.h"

namespace game {

class Object_JellyExt : public eng::Component {
public:
    eng::Ref<eng::Node> _transform;
    float _time = 1;
    float _scaleA = 0.1f;
    float _scaleT = 10;
    // Multiplied by the wobble value on top of the rest pose. Scale uses only x and y, rotation
    // only z, position all three.
    eng::Vec3 _transformScale, _transformRotation, _transformPosition;
    bool _isRndSign = false;
    float _rndSign = 1;
    // Waited out by the routine before the tween is created; the delay given to Play is then added
    // by the tween itself.
    float _playDelay = 0;
    // Used as the delay only by Play() without arguments.
    float _loopDelay = 0;
    eng::LoopMode _loopType = eng::LoopMode::None;
    eng::Vec3 _localScale, _localRotation, _localPosition;
    bool _isInit = false;
    bool _isPlay = false;
    std::function<void()> _onActionComplete;

    bool IsPlay() const { return _isPlay; }
    void Play(float delay, std::function<void()> onActionComplete);
    void Play(std::function<void()> onActionComplete) { Play(0, std::move(onActionComplete)); }
    void Play(float delay);
    void Play();
    void Stop();
    void ReInit();

private:
    eng::Node& Target();
    void Start(float delay);
    friend struct JellyExtRoutine;
};

} // namespace game
