#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"
#include "sdk/core/fps.h"

TEST(FPS, MeasuresTheFrameRateAndDrawsItYellowAtTheTopLeft) {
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
    camera->backgroundColor = eng::Color::black();
    auto* fps = world.createNode("sdk")->add<zanu::FPS>();

    for (int i = 0; i < 40; ++i) loop.step(1.0f / 60.0f);
    EXPECT_NEAR(fps->_value(), 60.0f, 0.01f);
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
    EXPECT_GT(yellow, 500);
    EXPECT_GE(minX, 5);
    EXPECT_LT(minX, 30);
    EXPECT_LE(maxY, 360 - 36);      // below the top 10 % (rows count from the bottom)
    EXPECT_GE(minY, 360 - 36 - 110); // within one line of 100 pixels
    eng::Resources::setCurrent(nullptr);
    eng::Device::instance().reset();
}
