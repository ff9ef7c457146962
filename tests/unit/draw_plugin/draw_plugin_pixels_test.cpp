// The desktop drawing plug-in on a real car's images: what a stroke, a sticker
// and the water line do to the body canvas, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/platform/device_objects.h"
#include "engine/render/texture.h"
#include "plugins/draw/desktop_draw_plugin.h"

namespace {

using drawplugin::DesktopDrawPlugin;
using drawplugin::Layer;

const std::string kBack = "Images/Cars/v_1/v_back1.bytes";
const std::string kFront = "Images/Cars/v_1/v_front1.bytes";
constexpr int kBodyX = 100, kBodyY = 50; // plug-in units
constexpr float kIndex = 1.0f;            // one screen pixel per plug-in unit

class DrawPluginPixels : public ::testing::Test {
protected:
    std::shared_ptr<eng::Texture> canvas = std::make_shared<eng::Texture>(560, 300, "canvas");
    std::shared_ptr<eng::Texture> wheel = std::make_shared<eng::Texture>(16, 16, "wheel");
    DesktopDrawPlugin plugin;

    void SetUp() override {
        wheel->fill({40, 40, 40, 255});
        call("init", {std::monostate{}, kIndex});
        call("initBody", {kBodyX, kBodyY, kBack, kFront, static_cast<int>(canvas->handle())});
        call("initWheel", {kBodyX + 100, kBodyY, std::string("Images/Common/wheel.bytes"),
                           static_cast<int>(wheel->handle())});
        call("setWashingMode", {std::string("Images/Common/washing_dirt_brush.bytes"),
                                std::string("Images/Common/washing_dirt_sprayer.bytes"),
                                std::string("Images/Common/washing_dirt_wisp.bytes"),
                                std::string("Images/Common/washing_foam.bytes")});
        call("setStrokeWidth", {80.0f});
        ASSERT_NE(plugin.body(), nullptr) << "the car images are in the built assets";
    }
    void call(const std::string& m, eng::DeviceArgs a) { plugin.Call(m, a); }
    // Canvas pixel (x, y) as a screen point.
    eng::DeviceArgs at(float x, float y) { return {(x + kBodyX) * kIndex, (y + kBodyY) * kIndex}; }
    std::uint8_t dust(int x, int y) { return plugin.body()->plane(Layer::dust).at(x, y); }
    std::uint8_t shape(int x, int y) { return plugin.body()->shape().at(x, y); }
};

TEST_F(DrawPluginPixels, WispClearsDustUnderTheStrokeAndNothingElse) {
    call("setTool", {0});
    call("touchDown", at(150, 150));
    call("touchDragg", at(400, 150));
    call("touchUp", at(400, 150));
    const auto& mud = plugin.body()->plane(Layer::mud);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 560; ++x) {
            if (!shape(x, y)) {
                ASSERT_EQ(dust(x, y), 0) << "no dust outside the body at " << x << "," << y;
                continue;
            }
            ASSERT_EQ(mud.at(x, y), 255) << "the wisp leaves the mud at " << x << "," << y;
            const float d = x < 150 ? std::hypot(x - 150.0f, y - 150.0f)
                            : x > 400 ? std::hypot(x - 400.0f, y - 150.0f)
                                      : std::fabs(y - 150.0f);
            if (d <= 28) { ASSERT_EQ(dust(x, y), 0) << "dust left inside the stroke at " << x << "," << y; }
            if (d >= 41) { ASSERT_EQ(dust(x, y), 255) << "dust gone outside the stroke at " << x << "," << y; }
        }
    // The canvas shows it: dusty and muddy outside, only mud inside.
    EXPECT_NE(canvas->pixel(275, 150), canvas->pixel(275, 240)) << "the washed band looks different";
}

TEST_F(DrawPluginPixels, AFastDragLeavesNoGap) {
    call("setTool", {0});
    call("touchDown", at(20, 140));
    call("touchDragg", at(540, 140)); // the whole car in one frame
    for (int x = 20; x <= 540; ++x)
        if (shape(x, 140)) { ASSERT_EQ(dust(x, 140), 0) << "gap at " << x; }
}

TEST_F(DrawPluginPixels, SprayerTradesMudForFoamAndTheBrushCleansOnlyWheels) {
    call("setTool", {2});
    call("touchDown", at(280, 150));
    EXPECT_EQ(plugin.body()->plane(Layer::mud).at(280, 150), 0);
    EXPECT_EQ(plugin.body()->plane(Layer::foam).at(280, 150), 255);
    EXPECT_EQ(dust(280, 150), 255) << "dust is the wisp's";
    call("touchUp", at(280, 150));
    call("setTool", {1});
    call("touchDown", at(100, 20)); // over the body, at the wheel's place in this fixture
    EXPECT_EQ(dust(100, 20) == 0 && shape(100, 20), false) << "the wheel brush does not wash the body";
    EXPECT_EQ(plugin.wheels()[0]->plane(Layer::mud).at(0, 0), 0) << "the brush cleaned the wheel under it";
}

TEST_F(DrawPluginPixels, NoPaintOrStickerLandsOutsideTheBody) {
    call("setPaintingMode", {kFront, 1.0f, 0.0f, 0.0f, 1.0f});
    call("setTool", {3});
    call("touchDown", at(-30, 10));
    call("touchDragg", at(590, 290)); // corner to corner, over the edges
    call("touchUp", at(590, 290));
    call("setTool", {4});
    call("setSticker", {std::string("Images/Stickers/painting_sticker_0.bytes")});
    for (auto [x, y] : {std::pair{10, 10}, {550, 290}, {280, 150}}) {
        call("touchDown", at(static_cast<float>(x), static_cast<float>(y)));
        call("touchUp", at(static_cast<float>(x), static_cast<float>(y)));
    }
    int painted = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 560; ++x) {
            const auto p = canvas->pixel(x, y);
            if (!shape(x, y)) {
                ASSERT_EQ(p.a, 0) << "drawn outside the body at " << x << "," << y;
            } else {
                painted += p.a > 0;
            }

        }
    EXPECT_GT(painted, 1000);
}

TEST_F(DrawPluginPixels, TheWaterLineLeavesNothingDirtyAboveIt) {
    call("setTool", {2}); // foam from the sprayer above the line-to-be
    call("touchDown", at(280, 200));
    call("touchUp", at(280, 200));
    ASSERT_EQ(plugin.body()->plane(Layer::foam).at(280, 200), 255);
    call("setAutoWashingMode", {std::string("Images/Common/washing_water.bytes")});
    const float line = kBodyY + 120; // plug-in units
    call("drawWater", {0.0f, line});
    const auto& mud = plugin.body()->plane(Layer::mud);
    const auto& foam = plugin.body()->plane(Layer::foam);
    const auto& water = plugin.body()->plane(Layer::water);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 560; x += 3) {
            if (!shape(x, y)) continue;
            if (y >= 120) {
                ASSERT_EQ(mud.at(x, y) | dust(x, y) | foam.at(x, y), 0) << "dirt or foam above the line at " << x << "," << y;
                ASSERT_GT(water.at(x, y), 0) << "rinsed rows are wet";
            } else {
                ASSERT_EQ(mud.at(x, y), 255) << "below the line the dirt stays";
            }
        }
    // The drying front one canvas height above the line dries what it passes.
    call("drawWater", {0.0f, line - DesktopDrawPlugin::kDryFrontAbove - 60});
    for (int x = 0; x < 560; x += 3)
        if (shape(x, 200)) { ASSERT_EQ(water.at(x, 200), 0) << "still wet above the drying front at " << x; }
}

TEST_F(DrawPluginPixels, PathsLeavingTheAssetRootAreRefused) {
    auto other = std::make_shared<eng::Texture>(8, 8);
    call("initBody", {0, 0, std::string("../etc/passwd"), kFront, static_cast<int>(other->handle())});
    call("setSticker", {std::string("/etc/hostname")});
    call("setTool", {4});
    call("touchDown", at(280, 150));
    EXPECT_EQ(plugin.body()->width(), 560) << "the failed initBody kept the car it had";
}

} // namespace
