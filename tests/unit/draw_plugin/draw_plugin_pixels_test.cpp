// The desktop drawing plug-in on a real car's images: what a stroke, a sticker
// and the water line do to the body canvas, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>
#include <memory>

#include "engine/platform/device_objects.h"
#include "engine/render/texture.h"
#include "plugins/draw/desktop_draw_plugin.h"

namespace {

using drawplugin::DesktopDrawPlugin;
using drawplugin::Layer;

// Drives DesktopDrawPlugin through Call, by method name and argument list, then reads the planes
// (mud, dust, foam, water) and the canvas texture back pixel by pixel. The fixture sets up one
// body and one wheel in washing mode; a test then picks a tool with setTool and sends touchDown,
// touchDragg and touchUp, or moves the water line with drawWater. The clean-report tests build
// their own plug-in with a Reports object that records what it calls back. Tools and modes stay
// set between calls, so the order of calls within a test matters.
const std::string kBack = "Images/Cars/v_1/v_back1.bytes";
const std::string kFront = "Images/Cars/v_1/v_front1.bytes";
// The body is deliberately off the origin, so canvas and screen coordinates differ: at(150, 150)
// sends the point (250, 200). Mixing the two up would shift each stroke by 100 and 50 pixels.
constexpr int kBodyX = 100, kBodyY = 50; // plug-in units
constexpr float kIndex = 1.0f;            // one screen pixel per plug-in unit

// The plug-in gets only integer handles of the textures. They are declared before it, so they are
// destroyed after it and stay valid for its whole life.
class DrawPluginPixels : public ::testing::Test {
protected:
    std::shared_ptr<eng::Texture> canvas = std::make_shared<eng::Texture>(560, 300, "canvas");
    std::shared_ptr<eng::Texture> wheel = std::make_shared<eng::Texture>(16, 16, "wheel");
    DesktopDrawPlugin plugin;

    void SetUp() override {
        wheel->fill({40, 40, 40, 255});
        call("init", {std::monostate{}, kIndex});
        call("initBody", {kBodyX, kBodyY, kBack, kFront, static_cast<int>(canvas->handle())});
        // In canvas pixels the wheel's place is (100, 0), far from the strokes at rows 150 and 200
        // but within reach of the brush touches at (100, 20) and (100, 8).
        call("initWheel", {kBodyX + 100, kBodyY, std::string("Images/Common/wheel.bytes"),
                           static_cast<int>(wheel->handle())});
        call("setWashingMode", {std::string("Images/Common/washing_dirt_brush.bytes"),
                                std::string("Images/Common/washing_dirt_sprayer.bytes"),
                                std::string("Images/Common/washing_dirt_wisp.bytes"),
                                std::string("Images/Common/washing_foam.bytes")});
        // A width of 80 means a reach of 40 pixels to each side at this scale; the distances
        // checked in the stroke tests follow from it.
        call("setStrokeWidth", {80.0f});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // plugin.body() without checking it again.
        ASSERT_NE(plugin.body(), nullptr) << "the car images are in the built assets";
    }
    void call(const std::string& m, eng::DeviceArgs a) { plugin.Call(m, a); }
    // Canvas pixel (x, y) as a screen point.
    eng::DeviceArgs at(float x, float y) { return {(x + kBodyX) * kIndex, (y + kBodyY) * kIndex}; }
    std::uint8_t dust(int x, int y) { return plugin.body()->plane(Layer::dust).at(x, y); }
    // 0 lies outside the body and 255 fully inside. Values between belong to its soft edge, which
    // many checks skip by asking for exactly 255.
    std::uint8_t shape(int x, int y) { return plugin.body()->shape().at(x, y); }
};

// Distance of canvas pixel (x, y) from the segment (x0, y) .. (x1, y).
float FromBand(int x, int y, float x0, float x1, float y0) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Beside the segment it is the plain row distance, past an end the distance to that end point.
    // For a band from 150 to 400 at row 150, (275, 178) gives 28 and (147, 154) gives hypot(3, 4)
    // = 5.
    return fx < x0 ? std::hypot(fx - x0, fy - y0) : fx > x1 ? std::hypot(fx - x1, fy - y0) : std::fabs(fy - y0);
}

// Runs from 0 to 765 and leaves alpha out; a difference of 150 is 50 per channel on average.
int Brightness(eng::Color32 c) { return c.r + c.g + c.b; }

TEST_F(DrawPluginPixels, TheWispSoapsAndLoosensTheDirtUnderItsFoam) {
    call("setTool", {0});
    call("touchDown", at(150, 150));
    call("touchDragg", at(400, 150));
    call("touchUp", at(400, 150));
    const auto& mud = plugin.body()->plane(Layer::mud);
    const auto& foam = plugin.body()->plane(Layer::foam);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 560; ++x) {
            if (!shape(x, y)) {
                // The OR is 0 only if both values are, so one check covers dust and foam.
                ASSERT_EQ(dust(x, y) | foam.at(x, y), 0) << "nothing outside the body at " << x << "," << y;
                continue;
            }
            const float d = FromBand(x, y, 150, 400, 150);
            // The core of the stroke, 28 of its 40 pixels of reach and 30 in from each end, must
            // be fully soaped. Between 28 and 41 the dab's edge fades, so nothing is asserted
            // there.
            if (d <= 28 && x >= 180 && x <= 370 && shape(x, y) == 255) { // the ends take fewer dabs
                ASSERT_EQ(foam.at(x, y), 255) << "no foam inside the stroke at " << x << "," << y;
                ASSERT_LT(dust(x, y), 200) << "the dust under the foam did not lighten at " << x << "," << y;
                ASSERT_GT(dust(x, y), 0) << "the rinse takes the loosened dust, not the wisp, at " << x << "," << y;
                ASSERT_LT(mud.at(x, y), 240) << "the mud under the foam did not lighten at " << x << "," << y;
            }
            // One pixel beyond the reach of 40, which leaves room for rounding at the rim.
            if (d >= 41) {
                ASSERT_EQ(dust(x, y), 255) << "dust loosened outside the stroke at " << x << "," << y;
                ASSERT_EQ(foam.at(x, y), 0) << "foam outside the stroke at " << x << "," << y;
            }
        }
    // The canvas shows it: the soaped band is much lighter than the dirt beside it.
    EXPECT_GT(Brightness(canvas->pixel(275, 150)), Brightness(canvas->pixel(275, 240)) + 150);
}

TEST_F(DrawPluginPixels, AFastDragLeavesNoGap) {
    call("setTool", {0});
    call("touchDown", at(20, 140));
    call("touchDragg", at(540, 140)); // the whole car in one frame
    const auto& foam = plugin.body()->plane(Layer::foam);
    // The two touch points alone would reach only to about x = 60 and from x = 500 on; foam in
    // between proves that the drag is filled in along its path. Only fully covered body pixels are
    // checked.
    for (int x = 20; x <= 540; ++x)
        if (shape(x, 140) == 255) { ASSERT_EQ(foam.at(x, 140), 255) << "gap at " << x; }
}

TEST_F(DrawPluginPixels, TheSprayerRinsesFoamAndLoosenedDirtWhereItsWaterLands) {
    call("setTool", {0});
    call("touchDown", at(150, 150));
    call("touchDragg", at(400, 150));
    call("touchUp", at(400, 150));
    // Copied before the rinse, because the same pixel is overwritten by it.
    const eng::Color32 soaped = canvas->pixel(275, 150);
    call("setTool", {2});
    call("touchDown", at(150, 150));
    call("touchDragg", at(400, 150));
    call("touchUp", at(400, 150));
    const auto& p = *plugin.body();
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 560; ++x) {
            // The strip checked is narrower than for the soap, 16 pixels to each side, and keeps
            // clear of the stroke's ends and the body's soft edge.
            if (shape(x, y) != 255 || x < 180 || x > 370 || FromBand(x, y, 150, 400, 150) > 16) continue;
            ASSERT_LE(p.plane(Layer::foam).at(x, y), 8) << "foam left where the water landed at " << x << "," << y;
            // The two bytes are added as ints, so the sum cannot wrap; 16 is the limit for mud and
            // dust together.
            ASSERT_LE(p.plane(Layer::mud).at(x, y) + dust(x, y), 16) << "loosened dirt left at " << x << "," << y;
            ASSERT_EQ(p.plane(Layer::water).at(x, y), 255) << "the rinsed band is wet at " << x << "," << y;
        }
    const eng::Color32 rinsed = canvas->pixel(275, 150);
    EXPECT_NE(rinsed, soaped) << "foam and water look different";
    EXPECT_GT(Brightness(rinsed), Brightness(canvas->pixel(275, 240)) + 60) << "brighter than the dirt beside it";
    // The stroke comes no nearer to the wheel's place than its start, and (150, 150) is about 158
    // pixels from (100, 0).
    EXPECT_EQ(plugin.wheels()[0]->plane(Layer::mud).at(0, 0), 255) << "the wheel lies elsewhere";
}

TEST_F(DrawPluginPixels, UnsoapedMudNeedsMorePassesOfTheSprayerAndTheBrushCleansOnlyWheels) {
    const auto& mud = plugin.body()->plane(Layer::mud);
    call("setTool", {2});
    call("touchDown", at(150, 200));
    call("touchDragg", at(400, 200));
    call("touchUp", at(400, 200));
    // Copied into an int, since `mud` is a reference to the live plane and changes with the next
    // stroke.
    const int afterOne = mud.at(275, 200);
    EXPECT_LT(afterOne, 255) << "one pass takes some mud";
    EXPECT_GT(afterOne, 40) << "one pass without soap leaves mud";
    // The sprayer is still selected, so these are passes two to nine over the same row.
    for (int pass = 0; pass < 8; ++pass) {
        call("touchDown", at(150, 200));
        call("touchDragg", at(400, 200));
        call("touchUp", at(400, 200));
    }
    EXPECT_LE(mud.at(275, 200), 8) << "more passes take it all";
    // The sum over the whole body plane, so a change to any mud pixel by the brush would show, not
    // only one at the touch point.
    const std::uint64_t bodyMud = plugin.body()->amount(Layer::mud);
    call("setTool", {1});
    call("touchDown", at(100, 20)); // over the body, at the wheel's place in this fixture
    EXPECT_EQ(plugin.body()->amount(Layer::mud), bodyMud) << "the wheel brush does not wash the body";
    EXPECT_EQ(plugin.wheels()[0]->plane(Layer::mud).at(0, 0), 0) << "the brush cleaned the wheel under it";
}

TEST_F(DrawPluginPixels, NoPaintOrStickerLandsOutsideTheBody) {
    call("setPaintingMode", {kFront, 1.0f, 0.0f, 0.0f, 1.0f});
    call("setTool", {3});
    // The stroke starts and ends beyond the 560 x 300 canvas, so it also checks that points off
    // the canvas are clipped and not written.
    call("touchDown", at(-30, 10));
    call("touchDragg", at(590, 290)); // corner to corner, over the edges
    call("touchUp", at(590, 290));
    call("setTool", {4});
    call("setSticker", {std::string("Images/Stickers/painting_sticker_0.bytes")});
    // Two stickers near opposite corners hang over the body's outline, and one sits in the middle.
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
    // Without this the loop would also pass on a canvas where nothing was drawn at all.
    EXPECT_GT(painted, 1000);
}

TEST_F(DrawPluginPixels, TheAutomaticWashSoapsRinsesAndDriesInThatOrder) {
    call("setAutoWashingMode", {std::string("Images/Common/washing_water.bytes")});
    // The line is at canvas row 200. Rows count upwards here, so y >= 200 is above the line and
    // already washed.
    const float line = kBodyY + 200; // plug-in units
    call("drawWater", {0.0f, line});
    const auto& mud = plugin.body()->plane(Layer::mud);
    const auto& water = plugin.body()->plane(Layer::water);
    const auto& foam = plugin.body()->plane(Layer::foam);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 560; x += 3) {
            if (!shape(x, y)) continue;
            if (y >= 200) {
                ASSERT_EQ(mud.at(x, y) | dust(x, y) | foam.at(x, y), 0) << "dirt or foam above the line at " << x << "," << y;
                ASSERT_GT(water.at(x, y), 0) << "rinsed rows are wet";
            } else {
                ASSERT_EQ(mud.at(x, y), 255) << "below the line the dirt stays";
                if (shape(x, y) == 255) {
                    // Compares two conditions, so it checks both ways: foam is full on the
                    // kFoamFrontAhead rows just below the line and not full on the rows further
                    // down.
                    ASSERT_EQ(foam.at(x, y) == 255, y >= 200 - DesktopDrawPlugin::kFoamFrontAhead)
                        << "the soap front runs just ahead of the water, at " << x << "," << y;
                }
            }
        }
    // Row 150 is 50 rows ahead of the water and already soaped, while row 30 is 170 ahead and
    // still plain dirt.
    EXPECT_GT(Brightness(canvas->pixel(275, 150)), Brightness(canvas->pixel(275, 30)) + 150)
        << "the soaped rows read white beside the dirty ones";
    // The drying front one canvas height above the line dries what it passes.
    call("drawWater", {0.0f, line - DesktopDrawPlugin::kDryFrontAbove - 60});
    // The last call moved the line down by kDryFrontAbove + 60. The drying front runs
    // kDryFrontAbove above it, so it stands at row 200 - 60 = 140 and has passed row 200.
    for (int x = 0; x < 560; x += 3)
        if (shape(x, 200)) { ASSERT_EQ(water.at(x, 200), 0) << "still wet above the drying front at " << x; }
}

TEST_F(DrawPluginPixels, PaintingLetsGoOfThePatternsOfBareLayersOnly) {
    // Tells for mud, dust, foam and water, in this order, whether the surface still holds a
    // pattern; the expected lists below read the same way.
    auto patterns = [](const drawplugin::PaintSurface& s) {
        std::vector<bool> held;
        for (Layer l : {Layer::mud, Layer::dust, Layer::foam, Layer::water}) held.push_back(s.pattern(l) != nullptr);
        return held;
    };
    // Each pattern keeps what its surfaces read: the body's 300 rows, the wheel's 16 x 16.
    EXPECT_EQ(plugin.body()->pattern(Layer::mud)->keptRows, 300);
    EXPECT_EQ(plugin.wheels()[0]->pattern(Layer::mud)->keptRows, 16);
    EXPECT_EQ(plugin.wheels()[0]->pattern(Layer::mud)->stride, 16 + drawplugin::kPatternPad);
    // Only 16 rows are kept, but the height stays at 512 because it is the period of the tiling:
    // with a smaller one the pattern would repeat at other places.
    EXPECT_EQ(plugin.wheels()[0]->pattern(Layer::mud)->height, 512) << "the tiling keeps its period";

    // Still dirty: the dirt keeps its patterns, the foam nobody laid goes.
    call("setPaintingMode", {kFront, 1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(patterns(*plugin.body()), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(patterns(*plugin.wheels()[0]), (std::vector<bool>{true, false, false, false}));

    // The auto wash only takes dirt off: a wheel brushed clean needs its dirt no more.
    call("setWashingMode", {std::string("Images/Common/washing_dirt_brush.bytes"),
                            std::string("Images/Common/washing_dirt_sprayer.bytes"),
                            std::string("Images/Common/washing_dirt_wisp.bytes"),
                            std::string("Images/Common/washing_foam.bytes")});
    // Setting the washing mode again comes first, since painting let the patterns go; then one
    // touch of the wheel brush takes all the wheel's dirt.
    call("setTool", {1});
    call("touchDown", at(100, 8));
    call("touchUp", at(100, 8));
    // The next expectation is about a clean wheel, so the test stops here if the brush left
    // anything.
    ASSERT_EQ(plugin.wheels()[0]->dirtLeft(), 0u);
    call("setAutoWashingMode", {std::string("Images/Common/washing_water.bytes")});
    EXPECT_EQ(patterns(*plugin.body()), (std::vector<bool>{true, true, true, false})) << "water comes with the line";
    EXPECT_EQ(patterns(*plugin.wheels()[0]), (std::vector<bool>{false, false, false, false}));

    // Washed, rinsed and dried all over: painting needs none, and the canvas stays as it was.
    for (float y = 600; y >= -200 - DesktopDrawPlugin::kDryFrontAbove; y -= 50) call("drawWater", {0.0f, y});
    // The line ran down until the drying front, kDryFrontAbove above it, had passed below unit 50,
    // where the body begins. Dirt, foam and water must all be zero, or the patterns would rightly
    // be kept.
    ASSERT_EQ(plugin.body()->dirtLeft() + plugin.body()->amount(Layer::foam) + plugin.body()->amount(Layer::water), 0u);
    // A copy, because the canvas itself may change in the calls that follow. It is compared after
    // both the mode change and a touch with the sticker tool.
    const std::vector<eng::Color32> washed(canvas->pixels().begin(), canvas->pixels().end());
    call("setPaintingMode", {kFront, 1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(patterns(*plugin.body()), (std::vector<bool>(4, false)));
    EXPECT_EQ(patterns(*plugin.wheels()[0]), (std::vector<bool>(4, false)));
    call("setTool", {4}); // the sticker tool recomposes nothing without a sticker
    call("touchDown", at(280, 150));
    EXPECT_TRUE(std::equal(washed.begin(), washed.end(), canvas->pixels().begin()));

    // The next car's washing shows the auto wash's water again, as it did before painting.
    call("initBody", {kBodyX, kBodyY, kBack, kFront, static_cast<int>(canvas->handle())});
    call("setWashingMode", {std::string("Images/Common/washing_dirt_brush.bytes"),
                            std::string("Images/Common/washing_dirt_sprayer.bytes"),
                            std::string("Images/Common/washing_dirt_wisp.bytes"),
                            std::string("Images/Common/washing_foam.bytes")});
    // Dropping patterns must not be final: a new body and the washing mode bring all four back.
    EXPECT_EQ(patterns(*plugin.body()), (std::vector<bool>(4, true)));
}

// Records what the plug-in reports to the game.
class Reports : public eng::IDeviceProxy {
public:
    std::vector<std::string> calls;
    void Invoke(const std::string& method, const eng::DeviceArgs& args) override {
        // Each report becomes one line of text, such as "onPartClean body 0", so tests can count
        // and compare whole calls in the order they came.
        calls.push_back(method + " " + eng::DeviceString(args, 0) + " " + std::to_string(eng::DeviceInt(args, 1)));
    }
};

// The counts the clean report rests on are those of the planes.
void ExpectCountsOfThePlanes(const drawplugin::PaintSurface& surface) {
    for (Layer l : {Layer::mud, Layer::dust, Layer::foam, Layer::water}) {
        // Adds up every pixel anew, so a count that no longer matched its plane would show.
        const auto& values = surface.plane(l).values;
        EXPECT_EQ(surface.amount(l), std::accumulate(values.begin(), values.end(), std::uint64_t{0}))
            << "layer " << static_cast<int>(l);
    }
}

TEST(DrawPluginCleanReport, EachPartIsReportedOnceWhenItsDirtIsGoneAndNeverBefore) {
    auto canvas = std::make_shared<eng::Texture>(560, 300, "canvas");
    auto wheel = std::make_shared<eng::Texture>(40, 40, "wheel");
    wheel->fill({40, 40, 40, 255});
    auto reports = std::make_shared<Reports>();
    DesktopDrawPlugin plugin(reports);
    plugin.Call("init", {std::monostate{}, 1.0f});
    plugin.Call("initBody", {0, 0, kBack, kFront, static_cast<int>(canvas->handle())});
    // The body strokes end at x = 600 and reach 40 further, to 640, so a wheel at 700 is not
    // washed along with the body.
    plugin.Call("initWheel", {700, 0, std::string("w"), static_cast<int>(wheel->handle())});
    plugin.Call("setWashingMode", {std::string("Images/Common/washing_dirt_brush.bytes"),
                                   std::string("Images/Common/washing_dirt_sprayer.bytes"),
                                   std::string("Images/Common/washing_dirt_wisp.bytes"),
                                   std::string("Images/Common/washing_foam.bytes")});
    plugin.Call("setStrokeWidth", {80.0f});
    const std::uint64_t bodyStart = plugin.body()->dirtLeft(), wheelStart = plugin.wheels()[0]->dirtLeft();
    // With no dirt at the start the share test below would hold from the first stroke, and the
    // reports would prove nothing.
    ASSERT_GT(bodyStart, 0u);
    auto count = [&](const std::string& call) { return std::count(reports->calls.begin(), reports->calls.end(), call); };
    // Multiplies instead of dividing, so no fraction is lost. With a share of 50, a part that
    // began with 1000 would be clean at 20 left (20 * 50 = 1000) but not at 21.
    auto clean = [](std::uint64_t left, std::uint64_t start) { return left * drawplugin::CleanWatch::kCleanShare <= start; };
    int strokesBeforeClean = 0;
    // Strokes lie 25 apart and reach 40 to each side, so neighbours overlap and leave no gap; from
    // 0 to 300 that makes 13 strokes. The ASSERTs inside leave only this lambda, not the test.
    auto sweep = [&](int tool, float x0, float x1, float y0, float y1) {
        plugin.Call("setTool", {tool});
        for (float y = y0; y <= y1; y += 25) {
            plugin.Call("touchDown", {x0, y});
            plugin.Call("touchDragg", {x1, y});
            plugin.Call("touchUp", {x1, y});
            // What has been said so far matches the dirt that is left, stroke by stroke.
            const bool bodyClean = clean(plugin.body()->dirtLeft(), bodyStart);
            // Expects exactly 1 after the limit is passed, so both a late report and a repeated
            // one fail at the stroke that caused it.
            ASSERT_EQ(count("onPartClean body 0"), bodyClean ? 1 : 0) << "tool " << tool << " at y " << y;
            ASSERT_EQ(count("onPartClean wheel 0"), clean(plugin.wheels()[0]->dirtLeft(), wheelStart) ? 1 : 0);
            strokesBeforeClean += !bodyClean;
        }
    };
    // Starts and ends 40 beyond the 560 wide canvas, so the body's sides get as many dabs as its
    // middle.
    sweep(0, -40, 600, 0, 300); // soap
    EXPECT_TRUE(reports->calls.empty()) << "foam alone does not make the car clean";
    sweep(2, -40, 600, 0, 300); // rinse
    sweep(2, -40, 600, 0, 300);
    EXPECT_EQ(count("onPartClean body 0"), 1) << "soaped and rinsed twice, the body is clean";
    // Makes sure the silent case was really tried: more than ten strokes ended with the body still
    // dirty and nothing reported.
    EXPECT_GT(strokesBeforeClean, 10);
    sweep(1, 700, 740, 0, 40); // the wheel brush
    sweep(1, 700, 740, 0, 40);
    sweep(2, -40, 740, 0, 300); // more washing says nothing more
    // Compares the whole list, so an extra, missing or reordered report fails.
    EXPECT_EQ(reports->calls, (std::vector<std::string>{"onPartClean body 0", "onPartClean wheel 0"}));
    ExpectCountsOfThePlanes(*plugin.body());
}

TEST(DrawPluginCleanReport, TheAutomaticWashReportsEveryPartAndAReplacedCarStartsAgain) {
    auto canvas = std::make_shared<eng::Texture>(560, 300, "canvas");
    auto wheel = std::make_shared<eng::Texture>(40, 40, "wheel");
    wheel->fill({40, 40, 40, 255});
    auto reports = std::make_shared<Reports>();
    DesktopDrawPlugin plugin(reports);
    // Uses the same textures and handles for the second car, so the fresh start has to come from
    // the init calls and not from new images.
    auto newCar = [&] {
        plugin.Call("initBody", {0, 0, kBack, kFront, static_cast<int>(canvas->handle())});
        plugin.Call("initWheel", {600, 0, std::string("w"), static_cast<int>(wheel->handle())});
        plugin.Call("setWashingMode", {std::string("Images/Common/washing_dirt_brush.bytes"),
                                       std::string("Images/Common/washing_dirt_sprayer.bytes"),
                                       std::string("Images/Common/washing_dirt_wisp.bytes"),
                                       std::string("Images/Common/washing_foam.bytes")});
    };
    newCar();
    plugin.Call("setAutoWashingMode", {std::string("Images/Common/washing_water.bytes")});
    // Stops at row 150 of 300, with the lower half still unrinsed; the body sits at 0 here, so
    // units equal canvas rows.
    for (float y = 600; y >= 150; y -= 50) plugin.Call("drawWater", {0.0f, y});
    EXPECT_TRUE(reports->calls.empty()) << "half the car is still dirty";
    for (float y = 150; y >= -160; y -= 50) plugin.Call("drawWater", {0.0f, y});
    EXPECT_EQ(reports->calls, (std::vector<std::string>{"onPartClean body 0", "onPartClean wheel 0"}));
    // Puts the drying front at row 150: the rows above are dry and those below still wet, a mixed
    // state in which a wrong count would be noticed.
    plugin.Call("drawWater", {0.0f, -DesktopDrawPlugin::kDryFrontAbove + 150});
    ExpectCountsOfThePlanes(*plugin.body()); // soaped, rinsed, half dried
    newCar();
    // Goes past the whole car in a single call, so rows the line jumps over must be washed too.
    plugin.Call("drawWater", {0.0f, -160.0f});
    // Two reports from the first car and two from the second.
    EXPECT_EQ(reports->calls.size(), 4u) << "the next car is watched afresh";
}

TEST_F(DrawPluginPixels, PathsLeavingTheAssetRootAreRefused) {
    auto other = std::make_shared<eng::Texture>(8, 8);
    // The 8 x 8 texture tells the outcomes apart: had this body been accepted, the width below
    // would be 8 and not 560.
    call("initBody", {0, 0, std::string("../etc/passwd"), kFront, static_cast<int>(other->handle())});
    call("setSticker", {std::string("/etc/hostname")});
    call("setTool", {4});
    // Touches with the sticker tool although its sticker was refused, which must leave the plug-in
    // working with no sticker to place.
    call("touchDown", at(280, 150));
    EXPECT_EQ(plugin.body()->width(), 560) << "the failed initBody kept the car it had";
}

} // namespace
