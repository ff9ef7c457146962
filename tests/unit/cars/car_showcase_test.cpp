// Every car through the drawing plug-in, drawn by the software renderer:
// clean, dirty, half washed and painted (two colours, three stickers). The
// pictures must differ where the car was worked on; with CARWASH_SHOWCASE_DIR
// set they are also written there to be looked at.
#include <cstdlib>

#include "cars_fixture.h"
#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/renderer.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint.h"
#include "game/cars/car_paint_sprites.h"
#include "game/draw/c_draw.h"
#include "game/toolkit/object_size_getter.h"
#include "plugins/draw/desktop_draw_plugin.h"

namespace game::test {
namespace {

// Swaps the recording drawing object of the base fixture for the desktop plug-in, so that touches
// change real pixels. The test compares pictures of one car taken at successive stages of work.
class CarShowcase : public CarsTest {
protected:
    // Declared before the renderer, which is constructed from it: members are initialised in the
    // order of their declaration.
    eng::SoftwareRenderBackend backend{1280, 720};
    eng::Renderer renderer{backend};
    std::shared_ptr<void> plugin;

    // The base SetUp has already registered the recording object under the same class name, so
    // that registration is removed before the plug-in installs itself. The client is reset after
    // the swap, so none tied to the earlier registration stays in use.
    void SetUp() override {
        CarsTest::SetUp();
        eng::DeviceObjects::UnregisterClass(DrawClientAndroid::kClassName);
        plugin = drawplugin::DesktopDrawPlugin::Install();
        DrawPlatform::SetClient(nullptr);
        camera->backgroundColor = eng::Color::hex(0xD8F1FF);
    }
    // Renders the world as it stands and returns the pixels; frames must have run before if
    // changes need a step to take effect. The id and state name the optional file, such as
    // car_3_dirty.png. The checks are EXPECT because gtest's ASSERT cannot be used in a function
    // that returns a value.
    std::vector<eng::Color32> shot(int id, const char* state) {
        renderer.render(world);
        std::vector<eng::Color32> pixels;
        EXPECT_TRUE(backend.readPixels(pixels));
        if (const char* dir = std::getenv("CARWASH_SHOWCASE_DIR")) {
            EXPECT_TRUE(renderer.screenshot(std::string(dir) + "/car_" + std::to_string(id) + "_" + state + ".png"));
        }
        return pixels;
    }
    // Counts pixels that are not exactly equal, over the length both pictures share. An empty
    // picture gives 0 and so fails each of the "greater than" checks.
    static int differing(const std::vector<eng::Color32>& a, const std::vector<eng::Color32>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += !(a[i] == b[i]);
        return n;
    }
    // The touch methods are fed screen points, while the car's box and wheel bounds are in world
    // units.
    eng::Vec3 screen(eng::Vec3 world) const { return camera->worldToScreen(world); }
};

TEST_F(CarShowcase, EveryCarCleanDirtyHalfWashedAndPainted) {
    load({1, 2, 3, 4, 5, 6, 7});
    // One car is on screen at a time: each is taken from the catalogue here and handed back at the
    // end of its round.
    for (int id = 1; id <= cars->GetCarsCount(); ++id) {
        SCOPED_TRACE(id);
        Car_General* car = cars->GetCar(id);
        car->node().setPosition({0, -0.55f, 0});
        car->SetFace(0, Car_Face::FACE_TYPE::happy);
        frames();
        // Taken before InitPaint, which brings the dirt. The threshold of 20000 below is about 2
        // percent of the 921600 pixels in a 1280 x 720 picture.
        const auto clean = shot(id, "clean");

        car->InitPaint();
        car->UpdateBodyPosition();
        frames();
        const auto dirty = shot(id, "dirty");
        EXPECT_GT(differing(clean, dirty), 20000) << "the dirt shows";

        Car_Paint& paint = *car->script_Paint;
        const eng::Rect box = car->script_Move->script_objectSizeGetter->GetObjectRect();
        // One stroke at a fixed height: touch down, eight even moves, touch up at the last point.
        // From x = -2 to x = 2 the moves land at -1.5, -1 and so on up to 2. The tool is chosen
        // before the touch begins.
        auto drag = [&](C_Draw::TOOL_TYPE tool, float y, float fromX, float toX) {
            paint.SetTool(tool);
            paint.OnTouch_Down(screen({fromX, y, 0}));
            for (int i = 1; i <= 8; ++i) paint.OnTouch_Drag(screen({fromX + (toX - fromX) * i / 8.0f, y, 0}));
            paint.OnTouch_Up(screen({toX, y, 0}));
        };
        const float left = box.x, right = box.xMax(), mid = box.center().x;
        // Only the first wisp stroke crosses the whole body; the second and the sprayer stop at
        // the middle, so the two halves end up in different states in one picture.
        drag(C_Draw::TOOL_TYPE::WASHING_WISP_TOOL, box.y + box.h * 0.45f, left, right);
        drag(C_Draw::TOOL_TYPE::WASHING_WISP_TOOL, box.y + box.h * 0.6f, left, mid);
        drag(C_Draw::TOOL_TYPE::WASHING_SPRAYER_TOOL, box.y + box.h * 0.55f, left, mid);
        // A wheel has its own dirty sprite, so the brush is dragged across that sprite's bounds
        // and not across the body box.
        const auto& wheel = car->script_PaintSprites->list_WhellsInfo[0];
        const eng::Rect w = wheel.dirtySR->worldBounds();
        drag(C_Draw::TOOL_TYPE::WASHING_BRUSH_TOOL, w.center().y, w.x, w.xMax());
        frames();
        const auto half = shot(id, "half_washed");
        EXPECT_GT(differing(dirty, half), 5000) << "washing shows";

        // The mode is switched before progress is fed in. Washing and then drying each run from 0
        // to 1 in 31 calls, and only afterwards does painting mode begin.
        paint.SetDrawMode(C_Draw::DRAW_MODE::AUTO_WASHING_MODE);
        for (int i = 0; i <= 30; ++i) paint.Autowash_Wash(i / 30.0f);
        for (int i = 0; i <= 30; ++i) paint.Autowash_Dry(i / 30.0f);
        paint.SetDrawMode(C_Draw::DRAW_MODE::PAINTING_MODE);
        paint.SetPaintColorID(0);
        drag(C_Draw::TOOL_TYPE::PAINTING_BRUSH_TOOL, box.y + box.h * 0.4f, left, right);
        paint.SetPaintColorID(4);
        drag(C_Draw::TOOL_TYPE::PAINTING_BRUSH_TOOL, box.y + box.h * 0.55f, left, mid);
        paint.SetTool(C_Draw::TOOL_TYPE::PAINTING_STICKER_TOOL);
        // Uses sticker ids 0, 4 and 8, placed at 25, 50 and 75 percent of the car's width. A
        // sticker takes a touch down and up at one point, without a drag.
        for (int s = 0; s < 3; ++s) {
            paint.SetPaintStickID(s * 4);
            const eng::Vec3 at = screen({left + box.w * (0.25f + 0.25f * s), box.y + box.h * 0.5f, 0});
            paint.OnTouch_Down(at);
            paint.OnTouch_Up(at);
        }
        frames();
        const auto painted = shot(id, "painted");
        EXPECT_GT(differing(half, painted), 10000) << "paint and stickers show";
        cars->AddCar(car);
    }
}

} // namespace
} // namespace game::test
