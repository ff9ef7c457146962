// The paint surface's questions and the draw controller's maths: sampling a
// sprite, which tool works where, plug-in coordinates, the water line, and
// the calls a wash-and-paint run sends to the drawing plug-in.
#include "cars_fixture.h"
#include "engine/render/sprite.h"
#include "game/cars/car_paint.h"
#include "game/cars/car_paint_sprites.h"
#include "game/draw/c_draw.h"

namespace game::test {
namespace {

TEST_F(CarsTest, GetTouchColorAtTheEdges) {
    // 4 x 2 texels, 100 px per unit, pivot bottom centre at (1, 1): x 0.98 .. 1.02, y 1 .. 1.02.
    auto texture = std::make_shared<eng::Texture>(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) texture->setPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    eng::Node* n = world.createNode("s");
    n->setPosition({1, 1, 0});
    auto* sr = n->add<eng::SpriteRenderer>();
    sr->sprite = eng::Sprite::create(texture, {0, 0, 4, 2}, {0.5f, 0}, 100);
    const struct {
        float x, y;
        int column, row, alpha;
    } cases[] = {
        {0.98f, 1.0f, 0, 0, 255},     // bottom-left corner
        {1.02f, 1.02f, 3, 1, 255},    // right and top edges: the last column and row
        {1.0f, 1.01f, 2, 1, 255},     // centre: truncation picks column 2, row 1
        {1.021f, 1.01f, 0, 0, 0},     // just outside on the right
        {1.0f, 0.999f, 0, 0, 0},      // just below
    };
    for (const auto& c : cases) {
        const eng::Color32 p = Car_Paint::GetTouchColor({c.x, c.y, 0}, sr);
        EXPECT_EQ(p.a, c.alpha) << c.x << "," << c.y;
        if (c.alpha) {
            EXPECT_EQ(p, (eng::Color32{static_cast<std::uint8_t>(c.column), static_cast<std::uint8_t>(c.row), 0, 255}));
        }
    }
}

TEST_F(CarsTest, TheWheelBrushWorksOverWheelsOnlyTheWispOverTheBody) {
    load({1});
    Car_General* car = cars->GetCar(1);
    frames();
    const auto& wheel = car->script_PaintSprites->list_WhellsInfo[0];
    const eng::Vec3 hub = wheel.imgSR->node().position() + eng::Vec3{0, 0.19f, 0};
    const eng::Vec3 door = car->node().position() + eng::Vec3{0, 0.4f, 0};
    const eng::Vec3 sky = car->node().position() + eng::Vec3{0, 1.5f, 0};
    EXPECT_TRUE(car->CheckTouchTool(hub, WORKSHOP_TOOL_TYPE::wash_brush));
    EXPECT_FALSE(car->CheckTouchTool(door, WORKSHOP_TOOL_TYPE::wash_brush));
    EXPECT_TRUE(car->CheckTouchTool(door, WORKSHOP_TOOL_TYPE::wisp)) << "the body is both layers together";
    EXPECT_TRUE(car->CheckTouchTool(door, WORKSHOP_TOOL_TYPE::paint_brush));
    EXPECT_TRUE(car->CheckTouchTool(hub, WORKSHOP_TOOL_TYPE::sprayer)) << "an empty canvas falls back to the wheels";
    for (auto tool : {WORKSHOP_TOOL_TYPE::wisp, WORKSHOP_TOOL_TYPE::wash_brush, WORKSHOP_TOOL_TYPE::sticker})
        EXPECT_FALSE(car->CheckTouchTool(sky, tool));
}

TEST_F(CarsTest, PositionsAreTruncatedTowardZeroAndTheWaterLineIsClamped) {
    // 720 px high: one plug-in unit is 0.9 px; the view is 3.556 x 2 units.
    const eng::Vec2 p = C_Draw::getPos({0, -1, 0}, 2);
    EXPECT_NEAR(p.x, 800.0f * 1280 / 720 / 2 - 1, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    load({1});
    Car_General* car = cars->GetCar(1);
    // Put the canvas so its corner lands at x = -0.7 units: sent as 0, not -1.
    C_Draw& draw = *car->script_Paint->script_Draw;
    const float w = draw.carSR_Back->sprite->rect.w;
    car->node().setPosition({(-0.7f + w * 0.5f) / 400.0f - 1280.0f / 720, -0.5f, 0});
    car->InitPaint();
    ASSERT_FALSE(calls.empty());
    const auto body = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.method == "initBody"; });
    ASSERT_NE(body, calls.end());
    EXPECT_EQ(eng::DeviceInt(body->args, 0, 99), 0);

    calls.clear();
    for (float t : {-1.0f, 0.0f, 1.0f, 2.0f}) draw.SetAutowash_Wash(t);
    for (float t : {-1.0f, 2.0f}) draw.SetAutowash_Dry(t);
    const float ys[] = {600, 600, -160, -160, -160, -840};
    ASSERT_EQ(calls.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(calls[i].method, "drawWater");
        EXPECT_NEAR(eng::DeviceFloat(calls[i].args[1]), ys[i], 1e-3) << i;
    }
}

TEST_F(CarsTest, AWashAndPaintRunSendsTheCallsInOrder) {
    load({4});
    Car_General* car = cars->GetCar(4);
    frames();
    car->InitPaint(); // the first level that draws on the car
    car->InitPaint(); // later levels: set up once only
    car->UpdateBodyPosition();
    Car_Paint& paint = *car->script_Paint;
    paint.SetTool(C_Draw::TOOL_TYPE::WASHING_WISP_TOOL);
    paint.OnTouch_Down({640, 300, 0});
    paint.OnTouch_Drag({700, 300, 0});
    paint.OnTouch_Up({700, 300, 0});
    paint.SetDrawMode(C_Draw::DRAW_MODE::AUTO_WASHING_MODE);
    paint.Autowash_Wash(0.5f);
    paint.UpdateBodyPosition(); // the painting level
    paint.Autowash_Dry(0.5f);
    paint.SetDrawMode(C_Draw::DRAW_MODE::PAINTING_MODE);
    paint.SetPaintColorID(0);
    paint.SetPaintStickID(0);
    paint.SetTool(C_Draw::TOOL_TYPE::PAINTING_STICKER_TOOL);
    const std::vector<std::string> expected = {
        "init", "initBody", "initWheel", "initWheel", "setWashingMode", "setStrokeWidth",
        "setBodyPosition", "setWheelPosition", "setWheelPosition", "setTool", "touchDown", "touchDragg", "touchUp",
        "setAutoWashingMode", "drawWater", "setBodyPosition", "setWheelPosition", "setWheelPosition", "drawWater",
        "setPaintingMode", "setColor", "setSticker", "setTool"};
    EXPECT_EQ(methods(), expected);
    // A car-specific wheel names its own image; the sticker and the paths are relative.
    EXPECT_EQ(eng::DeviceString(calls[2].args, 2), "Images/Cars/v_4/wheel_offroad.bytes");
    EXPECT_EQ(eng::DeviceString(calls[21].args, 0), "Images/Stickers/painting_sticker_0.bytes");
    EXPECT_EQ(eng::DeviceInt(calls.back().args, 0), 4);
}

TEST_F(CarsTest, ASharedWheelSendsTheSharedImagePath) {
    load({1});
    cars->GetCar(1)->InitPaint();
    const auto wheel = std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.method == "initWheel"; });
    ASSERT_NE(wheel, calls.end());
    EXPECT_EQ(eng::DeviceString(wheel->args, 2), "Images/Common/wheel.bytes");
}

TEST_F(CarsTest, WithoutThePluginWashingAndPaintingRunHarmlessly) {
    eng::DeviceObjects::UnregisterClass(DrawClientAndroid::kClassName);
    DrawPlatform::SetClient(nullptr);
    load({2});
    Car_General* car = cars->GetCar(2);
    car->InitPaint();
    car->script_Paint->OnTouch_Drag({1, 2, 0});
    car->script_Paint->Autowash_Wash(0.3f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(car->script_Paint->isInitDraw);
}

} // namespace
} // namespace game::test
