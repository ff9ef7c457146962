/*
 * Checks that Camera's conversions between world, screen and viewport space undo one another and
 * match points worked out by hand. Tests that depend on the aspect set the shared Screen size
 * first, then put a Camera on a node and set its orthographicSize before converting. The expected
 * values rest on orthographicSize being half the view's height, on a screen origin at the bottom
 * left, and on screen z being the distance from the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace eng {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public testing::Test {
protected:
    // The screen size is shared by the whole process and would otherwise leak into later tests.
    void TearDown() override { Screen::setSize(1280, 720); }
    World world;
};

TEST_F(CameraTest, ConversionsRoundTripAtSeveralAspectsAndSizes) {
    struct Case { int w, h; float size; Vec3 at; };
    const Case cases[] = {{1280, 720, 5, {0, 0, -10}}, {720, 1280, 5, {3, -2, -10}}, {1024, 768, 2.5f, {-7, 4, 0}},
                          {2400, 1080, 12, {100, 50, -1}}, {600, 600, 0.5f, {0.25f, 0.5f, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " size " << c.size);
        Screen::setSize(c.w, c.h);
        Node* node = world.createNode("camera");
        node->setPosition(c.at);
        auto* camera = node->add<Camera>();
        camera->orthographicSize = c.size;
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.w) / c.h);

        // The screen's corners and centre are the view's corners and the camera's position.
        const float halfW = c.size * c.w / c.h;
        // For 1280x720 and size 5 the half width is 5 × 1280 / 720 ≈ 8.89, so the bottom left
        // corner is at world x −8.89, y −5, with z −10 + 10 = 0.
        expectNear(camera->screenToWorld({0, 0, 10}), {c.at.x - halfW, c.at.y - c.size, c.at.z + 10}, 1e-3f);
        expectNear(camera->screenToWorld({static_cast<float>(c.w), static_cast<float>(c.h), 0}),
                   {c.at.x + halfW, c.at.y + c.size, c.at.z}, 1e-3f);
        expectNear(camera->worldToScreen({c.at.x, c.at.y, c.at.z + 4}), {c.w / 2.0f, c.h / 2.0f, 4}, 1e-3f);
        expectNear(camera->worldToViewport({c.at.x + halfW, c.at.y - c.size, c.at.z}), {1, 0, 0}, 1e-5f);

        // The last point lies outside the screen: conversions must carry on past the edges and not
        // clamp.
        for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{17.5f, 300, 2}, Vec3{c.w - 1.0f, 3, 5}, Vec3{-40, c.h + 60.0f, 1}}) {
            expectNear(camera->worldToScreen(camera->screenToWorld(screen)), screen, 2e-3f);
            expectNear(camera->viewportToScreen(camera->screenToViewport(screen)), screen, 1e-3f);
        }
        for (Vec3 w : {Vec3{1, 2, 3}, Vec3{-50, 0.5f, 0}, c.at}) {
            expectNear(camera->viewportToWorld(camera->worldToViewport(w)), w, 1e-3f);
        }
        // The drawing matrix agrees with worldToScreen.
        const Vec3 w{c.at.x + 1.25f, c.at.y - 0.75f, 0};
        const Vec2 drawn = camera->worldToScreenMatrix().apply(w.xy());
        EXPECT_NEAR(drawn.x, camera->worldToScreen(w).x, 1e-2f);
        EXPECT_NEAR(drawn.y, camera->worldToScreen(w).y, 1e-2f);
        node->destroy();
        world.flushDestroys();
    }
}

TEST_F(CameraTest, FollowsItsNodeAndSeesOnlyItsLayers) {
    Screen::setSize(800, 400);
    Node* parent = world.createNode("rig");
    parent->setPosition({10, 0, 0});
    Node* node = parent->createChild("camera");
    node->setLocalPosition({0, 5, -10});
    auto* camera = node->add<Camera>();
    camera->orthographicSize = 2;
    expectNear(camera->screenToWorld({400, 200, 0}), {10, 5, -10}, 1e-4f);
    // 400 pixels cover 2 × 2 units, so 100 pixels are one unit; x 800 is 400 pixels right of the
    // centre, which gives 10 + 4 = 14.
    expectNear(camera->screenToWorld({800, 200, 0}), {14, 5, -10}, 1e-4f);

    camera->cullingMask = Camera::layerBit(0) | Camera::layerBit(5);
    EXPECT_TRUE(camera->seesLayer(0));
    EXPECT_TRUE(camera->seesLayer(5));
    EXPECT_FALSE(camera->seesLayer(4));
    // −1 and 32 lie just outside the layer range 0 to 31 and must be answered with false.
    EXPECT_FALSE(camera->seesLayer(-1));
    EXPECT_FALSE(camera->seesLayer(32));
}

TEST_F(CameraTest, ZeroSizeCameraDoesNotDivideByZero) {
    Node* node = world.createNode("camera");
    auto* camera = node->add<Camera>();
    camera->orthographicSize = 0;
    // With no height to divide by, the point is put at the viewport's centre.
    const Vec3 v = camera->worldToViewport({3, 4, 0});
    EXPECT_EQ(v.x, 0.5f);
    EXPECT_EQ(v.y, 0.5f);
}

} // namespace
} // namespace eng
