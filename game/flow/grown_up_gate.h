#pragma once
// A grown-up's question before an action a child should not take alone (deleting a photo,
// starting a kept car again). The program installs the question; without one, those actions are
// not offered at all.
#include <functional>

namespace game {

class GrownUpGate {
public:
    /// Asks, and runs `passed` only after a right answer; false when it cannot ask now.
    using Ask = std::function<bool(std::function<void()> passed)>;
    static Ask ask;

    static bool Available() { return static_cast<bool>(ask); }
    static bool Open(std::function<void()> passed) { return ask && ask(std::move(passed)); }
};

} // namespace game
