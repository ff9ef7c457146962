#pragma once
// A fresh World with a main camera (720 x 1280 pixels, 2 units tall), a fade
// cover, a touch dispatcher fed by a scripted source, and small fakes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/frame_loop.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/bridge/i_sprite_view.h"
#include "game/bridge/ortho_camera_view.h"
#include "game/input/i_touch_source.h"
#include "game/input/touch_controller.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"
#include "game/toolkit/useful_features.h"

namespace game::test {

/// A sprite display of a given world size centred on its node.
class FakeSprite : public eng::Component, public ISpriteView {
public:
    eng::Vec2 size{0.2f, 0.2f};
    bool on = true;
    eng::Color tint = eng::Color::white();
    eng::Node& viewNode() const override { return node(); }
    bool isEnabled() const override { return on; }
    void setEnabled(bool e) override { on = e; }
    eng::Color color() const override { return tint; }
    void setColor(eng::Color c) override { tint = c; }
    bool hasSprite() const override { return true; }
    eng::Vec2 spriteSize() const override { return size; }
    eng::Vec2 pivotToCentre() const override { return {}; }
    eng::Rect worldBounds() const override {
        const eng::Vec3 p = node().position();
        const eng::Vec3 s = node().lossyScale();
        const float w = size.x * s.x, h = size.y * s.y;
        return {p.x - w / 2, p.y - h / 2, w, h};
    }
};

/// Touches handed out one frame at a time.
class ScriptedTouches : public ITouchSource {
public:
    std::vector<RawTouch> frame;
    std::vector<RawTouch> touches() const override { return frame; }
};

class GameTest : public ::testing::Test {
protected:
    eng::World world;
    eng::FrameLoop loop{world};
    ScriptedTouches input;
    OrthoCameraView* camera = nullptr;
    CameraController* cameras = nullptr;
    CameraFadeController* fade = nullptr;
    FakeSprite* cover = nullptr;
    TouchController* touch = nullptr;

    void SetUp() override {
        UsefulFeatures::ResetCache();
        UsefulFeatures::safeAreaPixels = nullptr;
        eng::Node* camNode = world.createNode("MainCamera");
        camNode->setPosition({0, 0, -10});
        camera = camNode->add<OrthoCameraView>();
        cameras = world.createNode("Cameras")->add<CameraController>();
        cameras->mainCamera = eng::Ref<ICameraView>(camera);
        cameras->mainCameraTransform = eng::Ref<eng::Node>(camNode);
        cameras->Init();
        eng::Node* fadeNode = world.createNode("Fade");
        cover = fadeNode->add<FakeSprite>();
        cover->tint = eng::Color::black();
        fade = fadeNode->add<CameraFadeController>();
        fade->selfSprite = eng::Ref<ISpriteView>(cover);
        fade->Init();
        touch = world.createNode("Touch")->add<TouchController>();
        touch->touchSource = &input;
        touch->Init();
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) loop.step(1.0f / 60.0f);
    }
    /// Runs one frame with these touches, then clears them.
    void touchFrame(std::vector<RawTouch> t) {
        input.frame = std::move(t);
        frames();
        input.frame.clear();
    }
    /// Screen pixel of a world point through the main camera.
    eng::Vec2 px(float x, float y) const { return camera->worldToScreen({x, y, 0}).xy(); }
    RawTouch at(int finger, float x, float y, RawTouch::Phase phase) const { return {finger, px(x, y), phase}; }
};

} // namespace game::test
