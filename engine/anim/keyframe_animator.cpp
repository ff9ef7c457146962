/*
 * Poses a node relative to the rest scale and position captured in start(). Each update advances
 * the elapsed time, and Apply turns it into a phase, samples the keys and writes the result to the
 * target. Poses are computed from the rest values, so nothing accumulates between frames and
 * onDisable can restore the node.
 */
#include "engine/anim/keyframe_animator.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace eng {

namespace {
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
} // namespace

void KeyframeAnimator::setFloat(const std::string& name, float value) {
    parameters_[name] = value;
    // Before start() there is no rest pose to build on, so the value is only stored; start()
    // applies it.
    if (hasRest_) Apply();
}

float KeyframeAnimator::getFloat(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second;
}

float KeyframeAnimator::cycleLength() const { return keys.empty() ? 0.0f : keys.back().time; }

PoseKey KeyframeAnimator::sample(float phase) const {
    if (keys.empty()) return {};
    const float length = cycleLength();
    if (keys.size() == 1 || length <= 0) return keys.front();
    phase -= std::floor(phase);
    const float t = phase * length;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const PoseKey& a = keys[i - 1];
        const PoseKey& b = keys[i];
        // With keys at 0, 1 and 2 seconds, phase 0.75 gives t = 1.5: the first segment is skipped
        // and the second blends with f = 0.5.
        if (t > b.time) continue;
        const float span = b.time - a.time;
        const float f = span > 0 ? (t - a.time) / span : 1.0f;
        return {t, Lerp(a.scale, b.scale, f), Lerp(a.offset, b.offset, f)};
    }
    return keys.back();
}

float KeyframeAnimator::phase() const {
    const float length = cycleLength();
    const float p = (length > 0 ? elapsed_ / length : 0.0f) + getFloat("offset");
    // Subtracting the floor also wraps negative offsets: -0.25 becomes 0.75.
    return p - std::floor(p);
}

Node& KeyframeAnimator::Target() { return target ? *target : node(); }

void KeyframeAnimator::start() {
    Node& n = Target();
    restScale_ = n.localScale();
    restPosition_ = n.localPosition();
    hasRest_ = true;
    Apply();
}

void KeyframeAnimator::update() {
    if (!playing || !hasRest_) return;
    const float length = cycleLength();
    if (length <= 0) return;
    elapsed_ = std::fmod(elapsed_ + node().world().time().deltaTime, length);
    Apply();
}

void KeyframeAnimator::onDisable() {
    if (!hasRest_) return;
    Node& n = Target();
    n.setLocalScale(restScale_);
    n.setLocalPosition(restPosition_);
}

void KeyframeAnimator::Apply() {
    if (keys.empty()) return;
    const PoseKey pose = sample(phase());
    Node& n = Target();
    n.setLocalScale(Mul(restScale_, pose.scale));
    n.setLocalPosition(restPosition_ + pose.offset);
}

} // namespace eng
