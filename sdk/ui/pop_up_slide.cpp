/*
 * Moves one progress value between 0 and 1, frame by frame, and derives both the background's
 * alpha and the root's height from it.
 */
#include "sdk/ui/pop_up_slide.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "sdk/ui/layouts.h"

namespace zanu {
namespace {
void SetRootY(eng::Node& root, float y) {
    const eng::Vec3 p = root.localPosition();
    root.setLocalPosition({p.x, y, p.z});
}
} // namespace

eng::Routine SlidePopUp(eng::Node& _root, YImage& _background, float _speed, bool _in) {
    static const eng::AnimationCurve fallback = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    const eng::AnimationCurve& curve = Layouts::_this() ? Layouts::_this()->_acShowPopUp() : fallback;
    if (_in) {
        _background.SetAlpha(0);
        if (_background.m_spRen) _background.m_spRen->node().setActive(true);
    }
    float s = _in ? 0.0f : 1.0f;
    while (_in ? s < 1 : s > 0) {
        // Unscaled time keeps the slide independent of the game's time scale. With a speed of 4
        // and 0.05 s per frame, s moves by 0.2.
        s += (_in ? 1 : -1) * eng::Time::current().unscaledDeltaTime * _speed;
        _background.SetAlpha(std::clamp(s, 0.0f, 1.0f));
        SetRootY(_root, 2 * curve.evaluate(s));
        co_await eng::nextFrame();
    }
    // The last step can overshoot 0 or 1, so the root is put exactly at its end here.
    SetRootY(_root, _in ? 2.0f : 0.0f);
    if (!_in && _background.m_spRen) _background.m_spRen->node().setActive(false);
}

} // namespace zanu
