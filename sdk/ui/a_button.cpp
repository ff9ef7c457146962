/*
 * Runs the press animation as a per-frame routine and delivers the tap to the stored delegate once
 * it ends.
 */
#include "sdk/ui/a_button.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/flow/routine.h"
#include "sdk/ui/frames.h"

namespace zanu {

void AButton::OnClick() {
    // Moved to a local first, so that clearing the member does not destroy the delegate before it
    // is called.
    zanu::OnClick pending = std::move(mDL_onClick);
    mDL_onClick = nullptr;
    m_clickRoutine = {};
    if (pending) pending(*this);
}

eng::Node& AButtonSetting::Trans() const { return mh_trans ? *mh_trans.get() : node(); }

void AButtonSetting::Click(zanu::OnClick _onClick) {
    if (_isClickRunning()) return;
    mDL_onClick = std::move(_onClick);
    m_clickRoutine = startRoutine(IEClick());
}

eng::Routine AButtonSetting::IEClick() {
    const eng::AnimationCurve& curve = Frames::ButtonClickCurve();
    float t = 0;
    while (t < 1) {
        // Unscaled time keeps buttons working while game time is stopped. At 60 fps a step is
        // 0.074, so the loop takes 14 frames.
        t += eng::Time::current().unscaledDeltaTime * kPressSpeed;
        const float c = curve.evaluate(t);
        const eng::Vec3 s = Trans().localScale();
        Trans().setLocalScale({1 + c * m_clickScaleHeight, 1 + c * m_clickScaleHeight, s.z});
        co_await eng::nextFrame();
    }
    // The last sample lies at or past t=1 and need not give a scale of 1, so the rest size is set
    // explicitly.
    Trans().setLocalScale({1, 1, 1});
    OnClick();
}

} // namespace zanu
