/*
 * Checks how SdlInputSource turns SDL events into the engine's InputEvents. Small builders make
 * zeroed SDL events with just the fields a test needs, and the fixture's feed passes one to
 * translate, which appends to out and returns whether the event counted. Source and list are
 * shared within a test, so a held button and the finger numbers carry over from one feed to the
 * next and the order of the feeds matters. The last test goes through SDL's own queue with poll
 * instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backends/sdl/sdl_input.h"

namespace eng::test {
namespace {

// Coordinates are SDL's, with y counted from the top. windowID stays 0, which names no SDL window,
// and the position is then taken without scaling; the dense screen test fills it in.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives a touch position as a fraction of the window from 0 to 1, y from the top, so the
// expected pixels depend on the size the source was given.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event simple(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// SDL sets repeat to nonzero for the presses it makes while a key is held down.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The height of 600 is what y is turned over with in the tests that set no other size.
    SdlInputSource source{800, 600};
    std::vector<InputEvent> out;
    bool feed(const SDL_Event& e) { return source.translate(&e, out); }
};

TEST_F(SdlInputTest, LeftMouseIsFingerZeroWithYFromTheBottom) {
    EXPECT_FALSE(feed(mouseMotion(5, 5))) << "no move while the button is up";
    EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID))) << "made up from a touch";
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50)));
    EXPECT_FALSE(feed(mouseMotion(0, 0, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(feed(mouseMotion(110, 60)));
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, 120, 600)));
    // Seven events were fed and three count. The assert ends the test here if there are fewer,
    // before out is read past its end.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::FingerDown);
    EXPECT_EQ(out[0].fingerId, 0);
    // Turned over from the top to the bottom: 600 - 50 = 550. The release at y = 600, the lower
    // edge, becomes 0.
    EXPECT_EQ(out[0].position, (Vec2{100, 550}));
    EXPECT_EQ(out[1].position, (Vec2{110, 540}));
    EXPECT_EQ(out[2].kind, InputEvent::Kind::FingerUp);
    EXPECT_EQ(out[2].position, (Vec2{120, 0}));
}

// A dense screen: the window is 40 x 30 points, its drawable 80 x 60 pixels. The mouse comes in
// points and must land on the pixel under it, as a touch does.
TEST_F(SdlInputTest, MousePointsAreScaledToTheDrawablesPixels) {
    // SDL's dummy driver makes windows without a display, so the test also runs on a machine that
    // has no screen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* points = SDL_CreateWindow("dense screen", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
    ASSERT_NE(points, nullptr) << SDL_GetError();
    source.setWindowSize(80, 60);
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 5);
    // The ID is the event's only link to the window and its 40 x 30 points, so the window has to
    // exist until both mouse events are fed.
    down.button.windowID = SDL_GetWindowID(points);
    SDL_Event move = mouseMotion(20, 15);
    move.motion.windowID = SDL_GetWindowID(points);
    EXPECT_TRUE(feed(down));
    EXPECT_TRUE(feed(move));
    EXPECT_TRUE(feed(finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f)));
    // Window and video are shut down before the checks, as a failed ASSERT returns at once and
    // would leave them open for the next test.
    SDL_DestroyWindow(points);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(out.size(), 3u);
    // 80 pixels over 40 points is a scale of 2 each way: (10, 5) becomes (20, 10), and from the
    // bottom 60 - 10 = 50.
    EXPECT_EQ(out[0].position, (Vec2{20, 50}));
    EXPECT_EQ(out[1].position, (Vec2{40, 30}));
    EXPECT_EQ(out[2].position, (Vec2{20, 30})) << "a touch at the same spot";
}

TEST_F(SdlInputTest, TouchFingersAreNumberedFromOneAndReused) {
    source.setWindowSize(1000, 500);
    // SDL's finger IDs can be any number. 777 touches first and becomes 1, 42 becomes 2; 0 is the
    // mouse's finger.
    feed(finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f));
    feed(finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    feed(finger(SDL_FINGERMOTION, 777, 0.6f, 0.25f));
    feed(finger(SDL_FINGERUP, 777, 0.6f, 0.25f));
    EXPECT_FALSE(feed(finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f))) << "lifted: unknown now";
    feed(finger(SDL_FINGERDOWN, 9, 1.0f, 0.0f)); // takes the freed number 1
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].fingerId, 1);
    // x is 0.5 * 1000 = 500, y is 500 - 0.25 * 500 = 375.
    EXPECT_EQ(out[0].position, (Vec2{500, 375}));
    EXPECT_EQ(out[1].fingerId, 2);
    EXPECT_EQ(out[1].position, (Vec2{0, 0}));
    EXPECT_EQ(out[2].kind, InputEvent::Kind::FingerMove);
    EXPECT_EQ(out[2].fingerId, 1);
    EXPECT_EQ(out[3].kind, InputEvent::Kind::FingerUp);
    EXPECT_EQ(out[4].fingerId, 1);
    EXPECT_EQ(out[4].position, (Vec2{1000, 500}));
}

TEST_F(SdlInputTest, AppAndWindowEvents) {
    EXPECT_TRUE(feed(window(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(feed(window(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_FALSE(feed(window(SDL_WINDOWEVENT_RESIZED)));
    EXPECT_TRUE(feed(simple(SDL_APP_WILLENTERBACKGROUND)));
    EXPECT_TRUE(feed(simple(SDL_APP_DIDENTERFOREGROUND)));
    EXPECT_TRUE(feed(key(SDLK_ESCAPE)));
    EXPECT_FALSE(feed(key(SDLK_ESCAPE, 1))) << "key repeat";
    EXPECT_FALSE(feed(key(SDLK_a)));
    EXPECT_TRUE(feed(key(SDLK_AC_BACK)));
    EXPECT_TRUE(feed(simple(SDL_QUIT)));
    using K = InputEvent::Kind;
    // Only the kind and the state are compared. State tells focus gained from lost and pause from
    // resume; for back and quit it is expected to stay false.
    std::vector<std::pair<K, bool>> got;
    for (const InputEvent& e : out) got.emplace_back(e.kind, e.state);
    EXPECT_EQ(got, (std::vector<std::pair<K, bool>>{{K::Focus, false}, {K::Focus, true}, {K::Pause, true},
                                                    {K::Pause, false}, {K::Back, false}, {K::Back, false},
                                                    {K::Quit, false}}));
}

TEST_F(SdlInputTest, PollDrainsSdlsQueueAndShowsEveryEvent) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    SDL_Event resize = window(SDL_WINDOWEVENT_RESIZED);
    // SDL copies a pushed event into its queue, so the local ones need not outlive the call.
    SDL_PushEvent(&down);
    SDL_PushEvent(&resize);
    int seen = 0;
    // The hook also sees events that give no input, such as the resize.
    source.onSdlEvent = [&](const void*) { ++seen; };
    source.poll(out);
    SDL_Quit();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].position, (Vec2{10, 590}));
    // At least two, since SDL may put events of its own in the queue beside the two pushed here.
    EXPECT_GE(seen, 2);
}

} // namespace
} // namespace eng::test
