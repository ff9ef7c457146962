#pragma once
// A periodic shake driven by a value animated 0..1 per cycle; subclasses
// decide what one step moves (rotation or scale).
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace game {

class Shake_Main : public eng::Component {
public:
    enum class CURVE_TYPE : int { sin = 0, linear = 1 };
    enum class SHAKE_STATE : int { play = 0, stop = 1, pause = 2 };
    /// Key, value pairs for SetParams: keys are case-insensitive names of the settings.
    using Params = std::vector<std::any>;

    float _time = 1;
    float _timeShift = 0;
    float _timeScale = 1;
    CURVE_TYPE _curveType = CURVE_TYPE::sin;
    eng::LoopMode _loopType = eng::LoopMode::Loop;
    bool _isPlayFromAwake = false;
    bool _usingDamping = false;
    float _amplitude = 1;
    float _amplitudeKoreff = 1;
    SHAKE_STATE _shakeState = SHAKE_STATE::stop;
    float _curUpdateValue = 0, _prevUpdateValue = 0, _shakeProgress = 0;
    std::string _onupdate;
    std::function<void()> OnShake_Start, OnShake_Complete;

    SHAKE_STATE ShakeState() const { return _shakeState; }
    void SetAmplitudeKoreff(float val) { _amplitudeKoreff = val; }
    virtual void SetKoeffValue(eng::Vec3 koeffValue) = 0;
    virtual void Init_Virtual() = 0;

    void Play();
    void Play(const Params& args);
    void Stop();
    void Stop(float speed);
    void Pause();
    void Init();
    void Init(const Params& args);
    void SetParams(const Params& args);

protected:
    void awake() override;
    /// One step at progress k (the factor already computed).
    virtual void ApplyStep(float k) = 0;
    void Step(float u);

private:
    float Factor(float u) const;
    /// Drives the value 0 -> 1 over _time with the loop type.
    void StartCycles(bool reportStart);
    void Complete();
    std::uint64_t tweenId_ = 0;
};

} // namespace game
