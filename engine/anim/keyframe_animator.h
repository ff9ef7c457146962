#pragma once
// A small looping animator: keyframes of a node's local scale and position
// offset over one cycle, sampled every frame. Float parameters can be set by
// name; the parameter "offset" shifts the phase by that fraction of a cycle,
// so identical animations on several objects need not move in step.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

struct PoseKey {
    float time = 0;         ///< seconds from the cycle start
    Vec3 scale{1, 1, 1};    ///< multiplies the node's rest scale
    Vec3 offset{0, 0, 0};   ///< added to the node's rest position
};

class KeyframeAnimator : public Component {
public:
    /// The animated node; none means this component's node.
    Ref<Node> target;
    /// Keys in time order; the cycle lasts until the last key's time and wraps to the first.
    std::vector<PoseKey> keys;
    bool playing = true;

    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    /// Seconds of one cycle (the last key's time; 0 without keys).
    float cycleLength() const;
    /// The pose at `phase` (fraction of a cycle, any value; wraps), linear between keys.
    PoseKey sample(float phase) const;
    /// Elapsed cycle fraction including the "offset" parameter, in 0 … 1.
    float phase() const;

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    Node& Target();
    void Apply();
    std::map<std::string, float> parameters_;
    float elapsed_ = 0;
    bool hasRest_ = false;
    Vec3 restScale_{1, 1, 1}, restPosition_{0, 0, 0};
};

} // namespace eng
