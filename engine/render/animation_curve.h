#pragma once
// A curve through keys with tangents (cubic Hermite between keys); evaluate() clamps to the
// first and last key outside their time range.
#include <initializer_list>
#include <vector>

namespace eng {

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slope (value per second) arriving at and leaving the key.
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float value);

    /// Inserts a key in time order (a key at an existing time replaces it); returns its index.
    int addKey(Keyframe key);
    int addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }
    void removeKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    /// 0 for an empty curve.
    float evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

} // namespace eng
