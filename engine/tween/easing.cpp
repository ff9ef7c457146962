/*
 * Maps progress t to an eased value chosen by an enum. Families are built from an "in" curve,
 * which out() and inOut() mirror and halve into the other forms; bounce starts from its "out"
 * curve instead. ease() settles both ends before choosing a curve, so rounding inside a curve
 * cannot shift them. easeBetween() scales the result onto a range.
 */
#include "engine/tween/easing.h"

#include <cmath>

#include "engine/core/math.h"

namespace eng {
namespace {
// Four parabolas that meet at 1. As n = d × d, the first reaches 1 at t = 1 / d. The second is
// centred on 1.5 / d with its low point at 0.75, and half a unit of 1 / d to either side adds
// 0.25. Changing one constant opens a jump between arcs.
float outBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
// The second half is the first turned about (0.5, 0.5). With inPow2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875. The halves meet only if in(1) is 1.
float inOut(float (*in)(float), float t) {
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}
float inPow2(float t) { return t * t; }
float inPow3(float t) { return t * t * t; }
float inPow4(float t) { return t * t * t * t; }
float inPow5(float t) { return t * t * t * t * t; }
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The formula alone would give 2^-10, about 0.001, at t = 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// The max keeps a t above 1 from turning the root into NaN.
float inCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
// Reaches 1 at t = 1 for any overshoot, and dips below 0 first: with 1.70158, t = 0.5 gives about
// -0.088.
float backWith(float overshoot, float t) { return (overshoot + 1) * t * t * t - overshoot * t * t; }
float inBack(float t) { return backWith(1.70158f, t); }
// The in-out form overshoots by the usual 1.525 times more on each half.
float inBackOfInOut(float t) { return backWith(1.70158f * 1.525f, t); }
float inElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float c4 = 2 * kPi / 3;
    // The power grows from about 0.001 to 1 while the sine swings once per 0.3 of t. At t = 1 the
    // angle is -0.75 × 120 = -90 degrees, so the negated product ends on 1.
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
}
float inBounce(float t) { return 1 - outBounce(1 - t); }
float out(float (*in)(float), float t) { return 1 - in(1 - t); }
} // namespace

float ease(Ease kind, float t) {
    // Tested before the common end checks, which would return 1 at t = 1 where this curve must
    // return to 0.
    if (kind == Ease::Punch) {
        if (t <= 0 || t >= 1) return 0;
        // A decaying swing about the start: up to the target offset and back.
        return std::sin(t * kPi * 4) * (1 - t);
    }
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (kind) {
    case Ease::Linear: return t;
    case Ease::InQuad: return inPow2(t);
    case Ease::OutQuad: return out(inPow2, t);
    case Ease::InOutQuad: return inOut(inPow2, t);
    case Ease::InCubic: return inPow3(t);
    case Ease::OutCubic: return out(inPow3, t);
    case Ease::InOutCubic: return inOut(inPow3, t);
    case Ease::InQuart: return inPow4(t);
    case Ease::OutQuart: return out(inPow4, t);
    case Ease::InOutQuart: return inOut(inPow4, t);
    case Ease::InQuint: return inPow5(t);
    case Ease::OutQuint: return out(inPow5, t);
    case Ease::InOutQuint: return inOut(inPow5, t);
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return out(inSine, t);
    case Ease::InOutSine: return inOut(inSine, t);
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return out(inExpo, t);
    case Ease::InOutExpo: return inOut(inExpo, t);
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return out(inCirc, t);
    case Ease::InOutCirc: return inOut(inCirc, t);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return out(inBack, t);
    case Ease::InOutBack: return inOut(inBackOfInOut, t);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return out(inElastic, t);
    case Ease::InOutElastic: return inOut(inElastic, t);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(inBounce, t);
    case Ease::Spring:
        // The fading sine is added to t, so the swing dies out at 1. The fractional power needs 1
        // - t not to be negative, which the end checks ensure.
        return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    case Ease::Punch: break;
    }
    return t;
}

float easeBetween(Ease kind, float from, float to, float t) {
    // Returns the end values themselves, since from + (to - from) can round to something other
    // than `to`.
    if (kind != Ease::Punch) {
        if (t <= 0) return from;
        if (t >= 1) return to;
    } else if (t <= 0 || t >= 1) {
        return from;
    }
    return from + (to - from) * ease(kind, t);
}

} // namespace eng
