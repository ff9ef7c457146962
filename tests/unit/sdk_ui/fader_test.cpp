// The SDK's fader and touch blockers as Layouts starts them.
#include <gtest/gtest.h>

#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/fader.h"
#include "tests/unit/sdk_ui/ui_fixture.h"

using namespace zanu;
using zanu::test::UiTest;

namespace {
// Follows one fader through its fades by three things it shows: the alpha of its sprite, whether
// its node is active, and which callbacks have run. Start has to come first, because the fader
// exists only once Layouts has made it. A Starting call arms a fade and frames() moves it on, so
// the tests count frames to tell halfway from done. The last test leaves the fader and checks
// where the touch blockers lie.
class FaderTest : public UiTest {
protected:
    Fader* fader = nullptr;
    void SetUp() override {
        Start();
        fader = Fader::_thisFader();
        ASSERT_NE(fader, nullptr);
    }
    float Alpha() const { return fader->mh_sprite->color.a; }
    bool Active() const { return fader->node().activeSelf(); }
};
} // namespace

TEST_F(FaderTest, FadesToBlackInAboutEightTenthsOfASecondAndBack) {
    EXPECT_FALSE(Active()); // idle: transparent and off
    int black = 0, clear = 0, blackFrame = -1;
    Fader::_this()->StartingTo50([&] { ++black; });
    EXPECT_TRUE(Active());
    // The loop stops at the callback, so blackFrame is the frame that made it. The limit of 60
    // ends the loop if the callback never comes, and blackFrame then stays at -1.
    for (int f = 1; f <= 60 && !black; ++f) {
        frames();
        if (black) blackFrame = f;
    }
    EXPECT_EQ(black, 1);
    EXPECT_EQ(blackFrame, 50); // 1/1.233 s of 1/60 s frames is 48.7; done on the frame after crossing
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(fader->_isFaderBlack());
    EXPECT_TRUE(Active()); // black: it covers the panels and takes every tap

    Fader::_this()->StartingFrom50([&] { ++clear; });
    frames(60);
    EXPECT_EQ(clear, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(Active());
    // The callback of the first fade must not run again when the second one ends.
    EXPECT_EQ(black, 1);
}

TEST_F(FaderTest, ArmingAgainDropsTheEarlierCallbackAndRestartsFromClear) {
    Fader::_this()->StartingTo50(nullptr);
    frames(60);
    int earlier = 0, later = 0;
    Fader::_this()->StartingFrom50([&] { ++earlier; });
    frames(10);
    Fader::_this()->StartingTo50([&] { ++later; });
    // Ten frames are too few to finish the fade from black, so an alpha of 0 right after arming
    // shows a restart from clear rather than a fade carried on from where it stood.
    EXPECT_FLOAT_EQ(Alpha(), 0);
    frames(60);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(FaderTest, ThroughBlackCallsHalfwayThenAtTheEnd) {
    std::vector<std::string> calls;
    // The alpha is written into the entry when the callback runs, so one comparison covers both
    // the order and full black at that moment.
    Fader::_this()->StartingTo100([&] { calls.push_back("black " + std::to_string(Alpha())); },
                                  [&] { calls.push_back("clear"); });
    // One fade takes about 50 frames, so 55 lie past the first and well short of the second.
    // Another 55 make 110, past both.
    frames(55);
    EXPECT_EQ(calls, (std::vector<std::string>{"black 1.000000"}));
    frames(55);
    EXPECT_EQ(calls, (std::vector<std::string>{"black 1.000000", "clear"}));
    EXPECT_FALSE(Active());
}

TEST_F(FaderTest, BlackToTransparentWhileIdleAnswersAtOnce) {
    int calls = 0;
    Fader::_this()->BlackToTransparent([&] { ++calls; });
    // No frame has run since the call, so the callback must have come from inside it.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Active());
}

TEST_F(FaderTest, BlockersStartOffAndFollowGravity) {
    ColliderForMainCameraGames* b = ColliderForMainCameraGames::_thisBlockers();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->mh_colliderBanner_2D->node().activeSelf());
    EXPECT_FALSE(b->mh_colliderFullScreen_3D->node().activeSelf());
    b->SetFullScreen(true);
    EXPECT_TRUE(b->mh_colliderFullScreen_2D->node().activeSelf());
    EXPECT_TRUE(b->mh_colliderFullScreen_3D->node().activeSelf());
    EXPECT_FLOAT_EQ(b->mh_colliderFullScreen_2D->size.x, layouts->_screenFullSize().x);

    b->mh_colliderBanner_2D->size = {3, 0.2f};
    b->SetGravity(1); // BOTTOM
    const eng::Vec3 bottom = b->mh_colliderBanner_2D->node().localPosition();
    // The screen runs from -1 to 1, so a blocker 0.2 high rests on the lower edge with its centre
    // at 0.1 - 1 = -0.9. At the top it is the mirror image, 0.9.
    EXPECT_FLOAT_EQ(bottom.y, 0.1f - 1);
    b->SetGravity(4); // BOTTOM_LEFT: as BOTTOM
    EXPECT_EQ(b->mh_colliderBanner_2D->node().localPosition(), bottom);
    b->SetGravity(6); // ignored
    EXPECT_EQ(b->mh_colliderBanner_2D->node().localPosition(), bottom);
    b->SetGravity(3); // TOP_RIGHT
    EXPECT_FLOAT_EQ(b->mh_colliderBanner_2D->node().localPosition().y, 1 - 0.1f);
}
