#pragma once
// A fresh World with a main camera (a 720 x 1280 pixel screen, 2 units tall), a fade
// cover, a touch dispatcher fed by a scripted source, and small fakes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/frame_loop.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/input/i_touch_source.h"
#include "game/input/touch_controller.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/camera_fade_controller.h"
#include "game/toolkit/useful_features.h"

namespace game::test {

/// A plain sprite of `size` world units centred on its node (100 pixels per unit).
inline std::shared_ptr<eng::Sprite> boxSprite(eng::Vec2 size = {0.2f, 0.2f}) {
    auto texture = std::make_shared<eng::Texture>(4, 4);
    return eng::Sprite::create(texture, {0, 0, size.x * 100, size.y * 100}, {0.5f, 0.5f}, 100);
}

/// A sprite display of a given world size centred on its node.
inline eng::SpriteRenderer* addBoxSprite(eng::Node& node, eng::Vec2 size = {0.2f, 0.2f}) {
    auto* sprite = node.add<eng::SpriteRenderer>();
    sprite->sprite = boxSprite(size);
    return sprite;
}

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
    eng::Camera* camera = nullptr;
    CameraController* cameras = nullptr;
    CameraFadeController* fade = nullptr;
    eng::SpriteRenderer* cover = nullptr;
    TouchController* touch = nullptr;

    void SetUp() override {
        UsefulFeatures::ResetCache();
        UsefulFeatures::safeAreaPixels = nullptr;
        eng::Node* camNode = world.createNode("MainCamera");
        camNode->setPosition({0, 0, -10});
        eng::Screen::setSize(720, 1280);
        camera = camNode->add<eng::Camera>();
        camera->orthographicSize = 1;
        cameras = world.createNode("Cameras")->add<CameraController>();
        cameras->mainCamera = eng::Ref<eng::Camera>(camera);
        cameras->mainCameraTransform = eng::Ref<eng::Node>(camNode);
        cameras->Init();
        eng::Node* fadeNode = world.createNode("Fade");
        cover = addBoxSprite(*fadeNode, {4, 4});
        cover->color = eng::Color::black();
        fade = fadeNode->add<CameraFadeController>();
        fade->selfSprite = eng::Ref<eng::SpriteRenderer>(cover);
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
