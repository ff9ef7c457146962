/*
 * Checks the camera side of the toolkit: the fade cover, the corners of a turned view, and the
 * screen metrics with the camera sizes that depend on them. The fade tests step frames of 1/60 s
 * against a fade of 0.8 s, so 48 frames are a whole fade and 24 are half of one. A receiver
 * component counts the completion calls, which shows both that a fade ended and that it reported
 * once. The metrics are cached globally, and the fixture resets that cache before each test that
 * uses it.
 */
#include "game_fixture.h"

namespace game::test {
namespace {

// Counts the calls instead of keeping a flag, so a completion reported twice is noticed.
class FadeReceiver : public eng::Component, public ICameraFade {
public:
    int in = 0, out = 0;
    void OnCameraFadeInComplete() override { ++in; }
    void OnCameraFadeOutComplete() override { ++out; }
};

class FadeTest : public GameTest {
protected:
    FadeReceiver* receiver = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        receiver = world.createNode("R")->add<FadeReceiver>();
    }
};

TEST_F(FadeTest, StartsCoveredAndAFadeOutWithReceiverDisablesTheCover) {
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    fade->CameraFadeOut(receiver);
    EXPECT_TRUE(fade->IsFadeInProgress());
    frames(24);
    EXPECT_NEAR(cover->color.a, 0.5f, 0.03f);
    // 24 + 25 = 49 frames, one more than the 48 of the whole fade.
    frames(25);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
    EXPECT_FALSE(cover->enabled());
    EXPECT_EQ(receiver->out, 1);
    EXPECT_FALSE(fade->IsFadeInProgress());
    fade->CameraFadeIn(receiver, 0);
    EXPECT_TRUE(cover->enabled()); // enabled again before animating
    frames(50);
    EXPECT_EQ(receiver->in, 1);
    // The receiver was told and forgotten: fades without one report to nobody.
    fade->CameraFadeOut();
    frames(50);
    fade->CameraFadeIn();
    frames(50);
    EXPECT_EQ(receiver->out, 1);
    EXPECT_EQ(receiver->in, 1);
}

TEST_F(FadeTest, SecondFadeStartsFromTheReachedAlphaAndReportsOnce) {
    fade->CameraFadeOut();
    frames(50);
    fade->CameraFadeIn(receiver, 0);
    frames(24);
    const float reached = cover->color.a;
    fade->CameraFadeIn(receiver, 0);
    frames();
    EXPECT_GE(cover->color.a, reached);
    // A restart from 0 would fall below the reached alpha, and a jump to the end would exceed it
    // by far. One frame of a fade moves it by only about 0.02.
    EXPECT_LT(cover->color.a, reached + 0.05f);
    frames(60);
    // Two fades were asked for with the same receiver, but the second replaced the first, so only
    // one completion arrives.
    EXPECT_EQ(receiver->in, 1);
    EXPECT_FLOAT_EQ(cover->color.a, 1);
}

TEST_F(FadeTest, DelayHoldsTheAlphaThenAnimatesOnRealTime) {
    fade->CameraFadeOut();
    frames(50);
    world.time().timeScale = 0;
    fade->CameraFadeIn(receiver, 0.5f);
    // 29 frames are just short of the 0.5 s delay. One more finishes it and 48 run the fade, all
    // with game time stopped.
    frames(29);
    EXPECT_FLOAT_EQ(cover->color.a, 0);
    frames(1 + 48);
    EXPECT_EQ(receiver->in, 1);
}

TEST(CameraCorner, CornersOfATurnedRectangle) {
    struct Case {
        CAMERA_CORNER corner;
        float angle;
        eng::Vec3 expected;
    };
    for (const Case c : {Case{CAMERA_CORNER::top_right, 0, {1, 2, 0}}, Case{CAMERA_CORNER::top_right, 90, {-2, 1, 0}},
                         Case{CAMERA_CORNER::bottom_left, 0, {-1, -2, 0}}, Case{CAMERA_CORNER::top_left, 0, {-1, 2, 0}}}) {
        // A 2 x 4 view around the origin has half sizes 1 and 2, so its top right corner is (1,
        // 2). Turned by 90 degrees counter-clockwise, (x, y) becomes (-y, x), here (-2, 1).
        const eng::Vec3 p = CameraController::GetCameraCorner(c.corner, {2, 4}, {0, 0}, c.angle);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
    }
    // A number that names no corner gives the zero vector.
    EXPECT_EQ(CameraController::GetCameraCorner(7, {2, 4}, {0, 0}, 0), eng::Vec3::zero());
}

TEST_F(FadeTest, ScreenMetricsAreCachedUntilTheScreenSizeChanges) {
    const eng::Vec2 size = UsefulFeatures::CameraSize();
    EXPECT_NEAR(size.x, 2 * 720.0f / 1280.0f, 1e-5f);
    EXPECT_FLOAT_EQ(size.y, 2);
    camera->orthographicSize = 3;
    EXPECT_EQ(UsefulFeatures::CameraSize(), size); // same screen: the cached size
    EXPECT_EQ(UsefulFeatures::ScreenOrientation(), SCREEN_ORIENTATION::portrait);
    UsefulFeatures::safeAreaPixels = [] { return eng::Rect{64, 0, 656, 1280}; };
    // The 1280 pixels of height show 2 units, so one unit is 640 pixels and 64 pixels are 0.1. The
    // camera's new size of 3 has no effect here, since it would give 0.3.
    EXPECT_NEAR(UsefulFeatures::SafeAres().x, 0.1f, 1e-5f);
    EXPECT_NEAR(UsefulFeatures::SafeAres().h, 2.0f, 1e-5f);

    // The device turns: every metric is measured again.
    camera->orthographicSize = 1;
    eng::Screen::setSize(1280, 720);
    UsefulFeatures::safeAreaPixels = [] { return eng::Rect{72, 0, 1136, 720}; };
    EXPECT_NEAR(UsefulFeatures::CameraSize().x, 2 * 1280.0f / 720.0f, 1e-5f);
    EXPECT_EQ(UsefulFeatures::ScreenOrientation(), SCREEN_ORIENTATION::landscape_left);
    // Now 720 pixels show 2 units, so one unit is 360 pixels and 72 pixels are 0.2.
    EXPECT_NEAR(UsefulFeatures::SafeAres().x, 0.2f, 1e-5f);
}

TEST_F(FadeTest, NarrowScreensWidenTheViewToFourByThree) {
    eng::Node* uiNode = world.createNode("UI");
    cameras->guiCamera = eng::Ref<eng::Camera>(uiNode->add<eng::Camera>());
    cameras->isFitNarrowScreens = true;
    const struct {
        int width, height;
        float halfHeight;
    } table[] = {{720, 1280, (4.0f / 3) / (720.0f / 1280)}, {1024, 768, 1}, {1280, 720, 1}, {1000, 1000, 4.0f / 3}};
    for (const auto& row : table) {
        eng::Screen::setSize(row.width, row.height);
        (void)UsefulFeatures::CameraSize();
        EXPECT_NEAR(camera->orthographicSize, row.halfHeight, 1e-4f) << row.width << "x" << row.height;
        EXPECT_FLOAT_EQ(cameras->guiCamera->orthographicSize, camera->orthographicSize);
        EXPECT_GE(UsefulFeatures::CameraSize().x, 8.0f / 3 - 1e-4f);
    }
}

TEST(CameraControllerTest, TheUiCameraFallsBackToTheWorldsMainCamera) {
    eng::World world;
    eng::Node* other = world.createNode("Other");
    // This camera is created first but has no tag, so picking simply the first camera found would
    // fail the test.
    other->add<eng::Camera>();
    eng::Node* main = world.createNode("Main");
    main->tag = eng::Camera::kMainCameraTag;
    auto* mainCamera = main->add<eng::Camera>();
    auto* cameras = world.createNode("Cameras")->add<CameraController>();
    EXPECT_EQ(cameras->GuiCamera(), mainCamera); // no cameras set on the controller
    EXPECT_EQ(cameras->guiCameraTransform.get(), main);
}

} // namespace
} // namespace game::test
