/*
 * Pushes raw events into Input and checks the touches it shows after each beginFrame. The frame
 * helper queues events, starts a frame and turns the touches into one string, so a single
 * comparison covers finger, phase, position, delta and order. The rule behind most cases is that a
 * finger shows one phase per frame: moves merge, and events that do not fit wait for a later
 * frame. The other tests cover focus, pause, back and quit, and an Input that polls a source of
 * its own.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace eng::test {
namespace {

// "<finger>:<phase>@x,y" for each touch of the frame, with the delta when it is not zero.
std::string describe(const Input& input) {
    std::ostringstream out;
    for (const Touch& t : input.touches()) {
        // The write position is still 0 before the first touch, so spaces stand only between
        // touches and an empty frame gives "".
        if (out.tellp() > 0) out << ' ';
        out << t.fingerId << ':' << toString(t.phase) << '@' << t.position.x << ',' << t.position.y;
        if (!(t.deltaPosition == Vec2{})) out << " d" << t.deltaPosition.x << ',' << t.deltaPosition.y;
    }
    return out.str();
}

class InputFrameTest : public ::testing::Test {
protected:
    Input input;
    // push only queues; nothing shows in touches() until beginFrame. Called without events it is a
    // frame in which nothing arrives.
    std::string frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) input.push(e);
        input.beginFrame();
        return describe(input);
    }
};

TEST_F(InputFrameTest, FingerLifeAcrossFrames) {
    EXPECT_EQ(frame({InputEvent::down(0, {10, 20})}), "0:Began@10,20");
    EXPECT_EQ(frame(), "0:Stationary@10,20");
    // Two moves merge into one, and the delta runs from the last frame's position: (10, 20) to
    // (15, 25) is 5,5, not the 4,5 of the last move.
    EXPECT_EQ(frame({InputEvent::move(0, {11, 20}), InputEvent::move(0, {15, 25})}), "0:Moved@15,25 d5,5");
    EXPECT_EQ(frame({InputEvent::move(0, {15, 25})}), "0:Stationary@15,25");
    // The lift hides the move before it but keeps its distance: from 15 to 18 is 3.
    EXPECT_EQ(frame({InputEvent::move(0, {16, 25}), InputEvent::up(0, {18, 25})}), "0:Ended@18,25 d3,0");
    EXPECT_EQ(frame(), "");
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrameTest, NothingIsLostWhenEventsCrowdOneFrame) {
    // Down and up in one frame: Began now, Ended next frame.
    EXPECT_EQ(frame({InputEvent::down(1, {5, 5}), InputEvent::move(1, {6, 6}), InputEvent::up(1, {7, 7})}),
              "1:Began@5,5");
    // The move to (6, 6) never gets a frame of its own; its way is part of the delta from (5, 5)
    // to (7, 7).
    EXPECT_EQ(frame(), "1:Ended@7,7 d2,2");
    EXPECT_EQ(frame(), "");
    // Up then a fresh down of the same finger: the new down waits a frame.
    frame({InputEvent::down(1, {0, 0})});
    EXPECT_EQ(frame({InputEvent::up(1, {1, 0}), InputEvent::down(1, {50, 50}), InputEvent::up(1, {51, 50})}),
              "1:Ended@1,0 d1,0");
    // The new touch starts without a delta, although the same finger was last seen at (1, 0).
    EXPECT_EQ(frame(), "1:Began@50,50");
    EXPECT_EQ(frame(), "1:Ended@51,50 d1,0");
}

TEST_F(InputFrameTest, TwoFingersKeepTheirOwnPhasesAndOrder) {
    EXPECT_EQ(frame({InputEvent::down(4, {1, 1})}), "4:Began@1,1");
    // Touches stay in the order in which they landed, not by finger id, so 4 comes before 2. After
    // lifting and landing again, 4 goes to the end.
    EXPECT_EQ(frame({InputEvent::down(2, {9, 9}), InputEvent::move(4, {2, 1})}), "4:Moved@2,1 d1,0 2:Began@9,9");
    EXPECT_EQ(frame({InputEvent::up(4, {2, 1})}), "4:Ended@2,1 2:Stationary@9,9");
    EXPECT_EQ(frame({InputEvent::down(4, {3, 3})}), "2:Stationary@9,9 4:Began@3,3");
    // The argument is an index into the frame's list, not a finger id.
    EXPECT_EQ(input.touch(1).fingerId, 4);
}

TEST_F(InputFrameTest, StrayEventsAndOutOfRangeReads) {
    // A move or lift of a finger that is not down is dropped rather than starting a touch.
    EXPECT_EQ(frame({InputEvent::move(3, {1, 1}), InputEvent::up(3, {1, 1})}), "");
    frame({InputEvent::down(3, {1, 1})});
    EXPECT_EQ(frame({InputEvent::down(3, {4, 1})}), "3:Moved@4,1 d3,0"); // a second down is a move
    LogCapture log;
    EXPECT_EQ(input.touch(5).fingerId, -1);
    EXPECT_EQ(input.touch(-1).fingerId, -1);
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "Input::touch(5)"));
}

TEST_F(InputFrameTest, FocusPauseBackAndQuit) {
    std::vector<std::string> heard;
    int focusId = input.onFocus([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
    input.onPause([&](bool p) { heard.push_back(p ? "pause" : "resume"); });

    frame({InputEvent::down(0, {1, 1}), InputEvent::down(1, {2, 2})});
    frame({InputEvent::down(2, {3, 3})});
    // Losing focus cancels held fingers; the one that began this frame is canceled next frame.
    EXPECT_EQ(frame({InputEvent::down(5, {4, 4}), InputEvent::focus(false), InputEvent::focus(false)}),
              "0:Canceled@1,1 1:Canceled@2,2 2:Canceled@3,3 5:Began@4,4");
    EXPECT_FALSE(input.hasFocus());
    EXPECT_EQ(frame(), "5:Canceled@4,4");
    // The repeated pause reaches listeners once, because they are told only of a change of state.
    EXPECT_EQ(frame({InputEvent::focus(true), InputEvent::pause(true), InputEvent::pause(true), InputEvent::back()}),
              "");
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "focus", "pause"})); // changes only
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.isPaused());
    frame({InputEvent::quit()});
    EXPECT_FALSE(input.backPressed()); // this frame only
    EXPECT_TRUE(input.quitRequested());
    frame();
    EXPECT_TRUE(input.quitRequested()); // sticks

    input.removeListener(focusId);
    // This listener throws on the resume below. The exception must be logged and not leave
    // beginFrame, and the first pause listener must still hear the change.
    input.onPause([](bool) { throw std::runtime_error("boom"); });
    LogCapture log;
    frame({InputEvent::focus(false), InputEvent::pause(false)});
    EXPECT_EQ(heard.back(), "resume");
    // The one blur is from earlier. Focus had come back, so the last focus(false) was a real
    // change that the removed listener would have heard.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "blur"), 1);
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "boom"));
}

class ListSource : public IInputSource {
public:
    std::vector<std::vector<InputEvent>> frames;
    // Hands out one inner list per call, adding to what out already holds. Past the last list it
    // adds nothing, so polling may go on.
    void poll(std::vector<InputEvent>& out) override {
        if (next < frames.size()) out.insert(out.end(), frames[next].begin(), frames[next].end());
        ++next;
    }
    std::size_t next = 0;
};

TEST(InputSourceTest, BeginFramePollsTheSourceAndCurrentFollowsLifetimes) {
    auto source = std::make_unique<ListSource>();
    source->frames = {{InputEvent::down(0, {1, 2})}, {}, {InputEvent::up(0, {1, 2})}};
    Input outer(std::move(source));
    EXPECT_EQ(Input::current(), &outer);
    {
        Input inner;
        EXPECT_EQ(Input::current(), &inner);
    }
    // The end of inner must bring back outer, not leave a null or dangling pointer.
    EXPECT_EQ(Input::current(), &outer);
    outer.beginFrame();
    EXPECT_EQ(describe(outer), "0:Began@1,2");
    // The empty list takes up a frame of its own, so the lift comes with the call after this one.
    outer.beginFrame();
    outer.beginFrame();
    EXPECT_EQ(describe(outer), "0:Ended@1,2");
}

} // namespace
} // namespace eng::test
