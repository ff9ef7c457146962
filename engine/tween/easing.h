#pragma once
// Easing curves over t in [0, 1]. Every curve gives 0 at t = 0 and 1 at t = 1,
// except Punch, which swings about the start and comes back to 0.
namespace eng {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
    Punch,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

float ease(Ease kind, float t);
/// from + (to - from) * ease(t), exact at both ends.
float easeBetween(Ease kind, float from, float to, float t);

} // namespace eng
