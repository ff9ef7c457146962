#pragma once
// Value animations of a float, a node's position (world or local) or scale.
//
//   tween::moveLocal(node, {1, 0, 0}, 0.5f).setEase(Ease::OutBack).setOnComplete([] {...});
//
// A tween belongs to an owner node: it does not step while the owner is
// inactive and dies, without callbacks, with the owner. A value tween may
// have no owner. Tweens step after routines, once per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"

namespace eng {

class World;

enum class LoopMode { None, Loop, PingPong };

class Tween {
public:
    enum class Kind { Value, Position, LocalPosition, Scale };

    std::uint64_t id() const { return id_; }
    Kind kind() const { return kind_; }
    Node* owner() const { return owner_.get(); }
    bool finished() const { return dead_; }

    Tween& setEase(Ease e) { ease_ = e; return *this; }
    /// Seconds before the tween starts (same time base as the tween).
    Tween& setDelay(float seconds) { delay_ = seconds; return *this; }
    /// `cycles` passes in all (a ping-pong cycle goes there and back); -1 forever.
    Tween& setLoop(LoopMode mode, int cycles = -1) { loop_ = mode; cycles_ = cycles; return *this; }
    /// Steps by real time, so it runs while the time scale is 0.
    Tween& setIgnoreTimeScale(bool ignore = true) { ignoreTimeScale_ = ignore; return *this; }
    /// Units per second instead of a duration: duration = distance / speed,
    /// measured when the tween starts (after its delay).
    Tween& setSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; return *this; }
    /// Start value of a position or scale tween (default: the value at start).
    Tween& setFrom(Vec3 from) { fromVec_ = from; hasFrom_ = true; return *this; }
    Tween& setOnStart(std::function<void()> f) { onStart_ = std::move(f); return *this; }
    /// Value tweens get the value; position and scale tweens the eased ratio.
    Tween& setOnUpdate(std::function<void(float)> f) { onUpdate_ = std::move(f); return *this; }
    Tween& setOnComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }

    float duration() const { return duration_; }

private:
    friend class Tweens;
    bool stepBy(float dt);
    void apply(float t);

    std::uint64_t id_ = 0;
    Kind kind_ = Kind::Value;
    Ref<Node> owner_;
    bool hasOwner_ = false;
    float from_ = 0, to_ = 0;
    Vec3 fromVec_, toVec_;
    bool hasFrom_ = false;
    float duration_ = 0;
    float speed_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::Linear;
    LoopMode loop_ = LoopMode::None;
    int cycles_ = -1;
    int legsDone_ = 0;
    bool reversed_ = false;
    bool ignoreTimeScale_ = false;
    bool started_ = false;
    bool dead_ = false;
    std::function<void()> onStart_;
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
};

class Tweens {
public:
    explicit Tweens(World& world) : world_(world) {}

    Tween& value(Node* owner, float from, float to, float duration);
    Tween& move(Node* owner, Vec3 to, float duration);
    Tween& moveLocal(Node* owner, Vec3 to, float duration);
    Tween& scale(Node* owner, Vec3 to, float duration);

    void stop(std::uint64_t id);
    /// Stops every tween of the owner (and of its descendants); no callbacks.
    void stop(const Node* owner, bool includeChildren = false);
    bool isTweening(const Node* owner) const;
    Tween* find(std::uint64_t id);
    std::size_t count() const;

    void step();
    void clear() { tweens_.clear(); }

private:
    Tween& add(Tween::Kind kind, Node* owner, float duration);
    World& world_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::uint64_t nextId_ = 1;
};

/// Shorthands on the current World.
namespace tween {
Tween& value(Node* owner, float from, float to, float duration);
Tween& move(Node* owner, Vec3 to, float duration);
Tween& moveLocal(Node* owner, Vec3 to, float duration);
Tween& scale(Node* owner, Vec3 to, float duration);
void stop(std::uint64_t id);
void stop(const Node* owner, bool includeChildren = false);
bool isTweening(const Node* owner);
} // namespace tween

} // namespace eng
