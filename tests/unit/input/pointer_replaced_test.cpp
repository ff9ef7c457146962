// A touch script played in a window: the window's own events but fingers still arrive.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/pointer_replaced.h"

namespace eng {
namespace {

// Hands over its whole list at the first poll and then clears it, so a second poll adds nothing.
struct Fixed : IInputSource {
    std::vector<InputEvent> events;
    explicit Fixed(std::vector<InputEvent> e) : events(std::move(e)) {}
    void poll(std::vector<InputEvent>& out) override {
        out.insert(out.end(), events.begin(), events.end());
        events.clear();
    }
};

TEST(PointerReplaced, TheWindowKeepsAllButItsFingersAndTheScriptGivesThose) {
    using K = InputEvent::Kind;
    // The window's four finger events (down, move, up, cancel) are mixed in among focus, pause,
    // back and quit, so the test also shows that dropping the first four leaves the others in
    // their order.
    auto window = std::make_unique<Fixed>(std::vector<InputEvent>{
        InputEvent::down(0, {5, 5}), InputEvent::focus(false), InputEvent::move(0, {6, 6}), InputEvent::pause(true),
        InputEvent::up(0, {6, 6}), InputEvent::cancel(1), InputEvent::back(), InputEvent::quit()});
    auto script = std::make_unique<Fixed>(std::vector<InputEvent>{InputEvent::down(0, {50, 60})});
    PointerReplaced source(std::move(window), std::move(script));
    std::vector<InputEvent> out;
    source.poll(out);
    std::vector<K> kinds;
    for (const InputEvent& e : out) kinds.push_back(e.kind);
    // What the window keeps comes first and the script's finger last, which is why out.back()
    // below is the finger.
    EXPECT_EQ(kinds, (std::vector<K>{K::Focus, K::Pause, K::Back, K::Quit, K::FingerDown}));
    EXPECT_EQ(out.back().position.x, 50) << "the finger is the script's";
    // Fixed appends to the list it is given, so the first poll's events must go before the second
    // can be seen to add none.
    out.clear();
    source.poll(out);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace eng
