#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/text_mesh.h"
#include "sdk/core/fps.h"

TEST(FPS, MeasuresTheFrameRateAndDrawsItYellowAtTheTopLeftOverEverything) {
    eng::Resources resources(eng::Resources::defaultRoot());
    eng::Resources::setCurrent(&resources);
    eng::Screen::setSize(640, 360);
    eng::Device::instance().setScreenSize(640, 360);
    eng::World world;
    eng::FrameLoop loop(world);
    eng::Node* cameraNode = world.createNode("camera");
    cameraNode->setPosition({3, 2, -10}); // anywhere: the text follows the camera
    auto* camera = cameraNode->add<eng::Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = eng::Color(0.95f, 0.95f, 0.97f); // a light cloud behind the text
    camera->cullingMask &= ~eng::Camera::layerBit(5);
    // As in the game: a UI camera drawn after the world, seeing only the UI layer, with a
    // button (an opaque sprite) right where the text goes.
    eng::Node* uiNode = world.createNode("ui camera");
    uiNode->setPosition({3, 2, -10});
    auto* ui = uiNode->add<eng::Camera>();
    ui->orthographicSize = 1;
    ui->depth = 1;
    ui->clearFlags = eng::CameraClear::Nothing;
    ui->cullingMask = eng::Camera::layerBit(5);
    eng::Node* button = world.createNode("button");
    button->setLayer(5);
    button->setPosition({3, 2 + 0.55f, -5});
    auto* buttonArt = button->add<eng::SpriteRenderer>();
    buttonArt->sprite = eng::Sprite::create(std::make_shared<eng::Texture>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    button->setLocalScale({5.0f, 0.8f, 1}); // across the whole line of text
    buttonArt->color = eng::Color(0.2f, 0.8f, 0.6f);
    auto* fps = world.createNode("sdk")->add<zanu::FPS>();

    loop.step(0.0001f); // a first frame that took almost nothing does not make the reading absurd
    for (int i = 0; i < 30; ++i) loop.step(1.0f / 60.0f);
    EXPECT_NEAR(fps->_value(), 60.0f, 3.0f) << "the first reading";
    for (int i = 0; i < 30; ++i) loop.step(1.0f / 60.0f);
    EXPECT_EQ(fps->_text(), "60.00 FPS");
    ASSERT_NE(fps->_display(), nullptr);
    EXPECT_EQ(fps->_display()->text, "60.00 FPS");

    eng::SoftwareRenderBackend backend(640, 360);
    eng::Renderer renderer(backend);
    renderer.render(world);
    // yellow text starting at x = 5, in one 100-pixel line under the top 10 % of the screen
    int yellow = 0, minX = 640, minY = 360, maxY = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) {
            const eng::Color32 p = backend.pixel(x, y);
            if (p.r > 200 && p.g > 190 && p.b < 80) {
                ++yellow;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    EXPECT_GT(yellow, 500) << "the text is hidden (under the button?)";
    // The dark outline frames the letters: dark pixels within the text's rows.
    int dark = 0;
    for (int y = minY; y <= maxY; ++y)
        for (int x = 0; x < 640; ++x) {
            const eng::Color32 p = backend.pixel(x, y);
            if (p.r < 60 && p.g < 60 && p.b < 70) ++dark;
        }
    EXPECT_GT(dark, yellow / 2);
    EXPECT_GE(minX, 5);
    EXPECT_LT(minX, 30);
    EXPECT_LE(maxY, 360 - 36);      // below the top 10 % (rows count from the bottom)
    EXPECT_GE(minY, 360 - 36 - 110); // within one line of 100 pixels
    eng::Resources::setCurrent(nullptr);
    eng::Device::instance().reset();
}
