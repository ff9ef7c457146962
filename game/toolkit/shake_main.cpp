/*
 * Runs a shake as a tween whose value goes through Step, which advances _shakeProgress, and
 * Factor, which turns that into the strength handed to the subclass's ApplyStep. Play starts fresh
 * cycles or finishes a paused one, Pause keeps the counters for it, and the two Stop calls either
 * freeze the object or ease it to rest. One tween id is shared by these paths, so each stops the
 * old tween before starting another.
 */
#include "game/toolkit/shake_main.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "game/toolkit/object_jelly.h"

namespace game {

namespace {
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// std::any_cast needs the exact type, so a value of another type, such as a long or a string,
// reads as 0.
float asFloat(const std::any& a) {
    if (auto* f = std::any_cast<float>(&a)) return *f;
    if (auto* d = std::any_cast<double>(&a)) return static_cast<float>(*d);
    if (auto* i = std::any_cast<int>(&a)) return static_cast<float>(*i);
    if (auto* b = std::any_cast<bool>(&a)) return *b ? 1.0f : 0.0f;
    return 0;
}
} // namespace

void Shake_Main::awake() {
    if (_isPlayFromAwake) Play();
}

// An empty or odd list is rejected whole and the settings stay as they were. Unknown keys are
// skipped with their values.
void Shake_Main::SetParams(const Params& args) {
    if (args.empty() || args.size() % 2 != 0) {
        eng::Log::error("Shake Error: Hash requires an even number of arguments!");
        return;
    }
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        std::string key;
        // A string literal put in std::any is stored as const char*, so both forms are tried;
        // another type leaves the key empty and matches nothing.
        if (auto* s = std::any_cast<std::string>(&args[i])) key = *s;
        else if (auto* c = std::any_cast<const char*>(&args[i])) key = *c;
        key = lower(key);
        const std::any& v = args[i + 1];
        if (key == "time") _time = asFloat(v);
        else if (key == "timeshift") _timeShift = asFloat(v);
        else if (key == "timescale") _timeScale = asFloat(v);
        else if (key == "curvetype") _curveType = static_cast<CURVE_TYPE>(static_cast<int>(asFloat(v)));
        else if (key == "looptype") {
            if (auto* m = std::any_cast<eng::LoopMode>(&v)) _loopType = *m;
            else _loopType = static_cast<eng::LoopMode>(static_cast<int>(asFloat(v)));
        } else if (key == "usingdamping") _usingDamping = asFloat(v) != 0;
        else if (key == "amplitude") _amplitude = asFloat(v);
        else if (key == "koeffvalue") {
            if (auto* k = std::any_cast<eng::Vec3>(&v)) SetKoeffValue(*k);
        }
    }
}

void Shake_Main::Init() { Init_Virtual(); }

void Shake_Main::Init(const Params& args) {
    SetParams(args);
    Init_Virtual();
}

void Shake_Main::Play(const Params& args) {
    SetParams(args);
    Play();
}

void Shake_Main::Play() {
    if (_shakeState == SHAKE_STATE::play) return;
    Init_Virtual();
    // Must be read before the state is overwritten on the next line.
    const bool resume = _shakeState == SHAKE_STATE::pause;
    _shakeState = SHAKE_STATE::play;
    eng::tween::stop(tweenId_);
    if (!resume) {
        _shakeProgress = 0;
        _prevUpdateValue = 0;
        StartCycles(true);
        return;
    }
    // The paused cycle runs on from where it stood; the cycles after it run 0 -> 1 over _time.
    const float from = _curUpdateValue;
    eng::Ref<Shake_Main> self(this);
    // Only the rest of the cycle is timed: paused at 0.25 with _time 2, it runs 1.5 seconds. Later
    // cycles start without reporting OnShake_Start again.
    eng::Tween& t = eng::tween::value(&node(), from, 1, _time * (1 - from));
    t.setOnUpdate([self](float u) {
        if (self) self->Step(u);
    });
    t.setOnComplete([self] {
        if (!self || self->_shakeState != SHAKE_STATE::play) return;
        if (self->_loopType == eng::LoopMode::None) self->Complete();
        else self->StartCycles(false);
    });
    tweenId_ = t.id();
}

void Shake_Main::StartCycles(bool reportStart) {
    eng::Ref<Shake_Main> self(this);
    eng::Tween& t = eng::tween::value(&node(), 0, 1, _time);
    t.setLoop(_loopType, _loopType == eng::LoopMode::None ? 1 : -1);
    t.setOnStart([self, reportStart] {
        if (self && reportStart && self->OnShake_Start) self->OnShake_Start();
    });
    t.setOnUpdate([self](float u) {
        if (self) self->Step(u);
    });
    t.setOnComplete([self] {
        if (self && self->_loopType == eng::LoopMode::None) self->Complete();
    });
    tweenId_ = t.id();
}

void Shake_Main::Complete() {
    // Set before the callback, so a handler that calls Play isn't turned away as already playing.
    _shakeState = SHAKE_STATE::stop;
    if (OnShake_Complete) OnShake_Complete();
}

// With sin, no time shift and amplitude 2, progress 0.25 gives 2 and 0.5 gives 0. Linear ignores
// progress and _amplitudeKoreff. Damping follows the tween value u, not the progress.
float Shake_Main::Factor(float u) const {
    float k = _curveType == CURVE_TYPE::sin
                  ? std::sin(std::clamp(_shakeProgress, 0.0f, 1.0f) * 2 * eng::kPi + _time * _timeShift) * _amplitude *
                        _amplitudeKoreff
                  : _amplitude;
    if (_usingDamping) k *= Object_Jelly::Envelope(u);
    return k;
}

void Shake_Main::Step(float u) {
    // A value lower than the last one means a new cycle: from 0.9 to 0.1 counts as 0.2.
    const float increase = u >= _prevUpdateValue ? u - _prevUpdateValue : 1 - _prevUpdateValue + u;
    _shakeProgress += increase * _timeScale;
    if (_shakeProgress > 1) _shakeProgress -= std::floor(_shakeProgress);
    // Landing exactly on 0 becomes 1, because Stop(speed) reads zero progress as a shake that
    // never moved.
    if (_shakeProgress == 0 && increase > 0) _shakeProgress = 1;
    _prevUpdateValue = u;
    _curUpdateValue = u;
    ApplyStep(Factor(u));
}

void Shake_Main::Stop() {
    if (_shakeState == SHAKE_STATE::stop) return;
    _shakeState = SHAKE_STATE::stop;
    eng::tween::stop(tweenId_);
}

// Eases to the nearer end of the cycle. A positive speed is progress per second, a negative one a
// duration in seconds, and 0 jumps there. From 0.75, speed 0.5 takes 0.25 / 0.5 = 0.5 seconds and
// -2 takes 2. The state is stop during the easing already, so Play starts afresh and replaces it.
void Shake_Main::Stop(float speed) {
    if (_shakeState == SHAKE_STATE::stop) return;
    _shakeState = SHAKE_STATE::stop;
    eng::tween::stop(tweenId_);
    if (_shakeProgress == 0 && _prevUpdateValue == 0) return; // it never moved
    const float rest = _shakeProgress < 0.5f ? 0.0f : 1.0f;
    const float distance = std::fabs(rest - _shakeProgress);
    eng::Ref<Shake_Main> self(this);
    auto finish = [self] {
        if (self && self->OnShake_Complete) self->OnShake_Complete();
    };
    if (speed == 0) {
        _shakeProgress = rest;
        ApplyStep(Factor(_curUpdateValue));
        finish();
        return;
    }
    const float time = speed < 0 ? -speed : distance / speed;
    const float from = _shakeProgress;
    eng::Tween& t = eng::tween::value(&node(), from, rest, time);
    t.setOnUpdate([self](float p) {
        if (!self) return;
        self->_shakeProgress = p;
        self->ApplyStep(self->Factor(self->_curUpdateValue));
    });
    t.setOnComplete(finish);
    tweenId_ = t.id();
}

void Shake_Main::Pause() {
    _shakeState = SHAKE_STATE::pause;
    eng::tween::stop(tweenId_);
}

} // namespace game
