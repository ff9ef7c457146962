/*
 * Renders small scenes into an in-memory frame of 160 × 120 pixels and compares single pixels with
 * the colours that draw order, camera settings and blending should give. The scene tests build
 * nodes in the fixture's world, advance it with frames(), call renderer.render(world) and then
 * read the backend, often through at(), which maps a world point to a pixel with the main camera.
 * The resize test instead uses its own backend, whose size changes inside beginFrame(). Rendering
 * also changes the process-wide Screen size, so both fixtures set it back afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backends/headless/software_render_backend.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/font_locator.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/unit/core/world_fixture.h"

namespace eng {
namespace {

constexpr int kUiLayer = 5;

class RendererTest : public test::WorldTest {
protected:
    void SetUp() override {
        white = std::make_shared<Texture>(10, 10, "white");
        white->fill({255, 255, 255, 255});
        Node* cameraNode = world.createNode("Main Camera");
        cameraNode->setPosition({0, 0, -10});
        mainCamera = cameraNode->add<Camera>();
        mainCamera->orthographicSize = 5;  // 160 × 120 frame: 12 pixels per unit
        mainCamera->backgroundColor = Color::hex(0x202020);
        // The main camera leaves out the UI layer; otherwise it would draw the button in the
        // two-camera test as well and raise the command count there from 2 to 3.
        mainCamera->cullingMask = ~Camera::layerBit(kUiLayer);
    }
    void TearDown() override { Screen::setSize(1280, 720); }

    SpriteRenderer* square(const char* name, Vec3 position, Color color, float size = 1) {
        Node* node = world.createNode(name);
        node->setPosition(position);
        node->setLocalScale({size, size, 1});
        auto* r = node->add<SpriteRenderer>();
        r->sprite = Sprite::create(white, {0.5f, 0.5f}, 10);  // 1 × 1 unit
        r->color = color;
        return r;
    }
    // The fraction is cut off to get a pixel index: world x -2.6 maps to 80 - 2.6 × 12 = 48.8 and
    // reads column 48. Call it only after render() has set the screen size, with a point inside
    // the view, and while mainCamera is alive.
    Color32 at(Vec3 world) {
        const Vec3 s = mainCamera->worldToScreen(world);
        return backend.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    SoftwareRenderBackend backend{160, 120};
    Renderer renderer{backend};
    std::shared_ptr<Texture> white;
    Camera* mainCamera = nullptr;
};

TEST_F(RendererTest, DrawsFarthestFirstAndEqualDepthInCreationOrder) {
    square("far red, made first", {-2, 0, 1}, Color(1, 0, 0), 2);
    square("near green, made second", {-1.5f, 0, 0}, Color(0, 1, 0), 2);
    square("nearest blue, made before yellow", {2, 0, -1}, Color(0, 0, 1), 2);
    square("yellow behind it", {2.5f, 0, 0}, Color(1, 1, 0), 2);
    square("cyan, same z as magenta", {0, 3, 0}, Color(0, 1, 1), 2);
    square("magenta made later", {0.5f, 3, 0}, Color(1, 0, 1), 2);
    frames(1);
    renderer.render(world);
    EXPECT_EQ(at({-2.6f, 0, 0}), Color32(255, 0, 0, 255));
    EXPECT_EQ(at({-1.75f, 0, 0}), Color32(0, 255, 0, 255)) << "nearer z covers";
    EXPECT_EQ(at({2.25f, 0, 0}), Color32(0, 0, 255, 255)) << "nearer z covers though made first";
    EXPECT_EQ(at({3.2f, 0, 0}), Color32(255, 255, 0, 255));
    EXPECT_EQ(at({0.25f, 3, 0}), Color32(255, 0, 255, 255)) << "equal z: the later one is on top";
    EXPECT_EQ(at({-4, -4, 0}), Color32::from(Color::hex(0x202020)));
}

TEST_F(RendererTest, CamerasDrawByDepthAndOnlyTheirLayers) {
    Node* uiCameraNode = world.createNode("UI Camera");
    auto* uiCamera = uiCameraNode->add<Camera>();
    uiCamera->depth = 1;
    // Clearing here would wipe out the main camera's picture, which is already in the frame when
    // this camera draws.
    uiCamera->clearFlags = CameraClear::Nothing;
    uiCamera->cullingMask = Camera::layerBit(kUiLayer);
    uiCamera->orthographicSize = 10;  // a different scale: 6 pixels per unit

    SpriteRenderer* ui = square("button", {0, 0, 5}, Color(1, 1, 1, 0.5f), 2);
    ui->node().setLayer(kUiLayer);
    square("world", {0, 0, -5}, Color(0, 0, 1), 4);
    SpriteRenderer* hidden = square("hidden", {-4, -3, 0}, Color(1, 0, 0), 1);
    hidden->node().setActive(false);
    SpriteRenderer* disabled = square("disabled", {4, -3, 0}, Color(1, 0, 0), 1);
    disabled->setEnabled(false);
    frames(1);
    renderer.render(world);

    // The UI square (2 units = 12 px at the UI camera's scale) lies over the world square even
    // though its z is larger, because its camera draws later.
    const Color32 centre = backend.pixel(80, 60);
    // Half-transparent white over blue: 0.5 × 255 rounds to 128 for red and green, and blue stays
    // 255.
    EXPECT_EQ(centre, Color32(128, 128, 255, 255));
    // The UI square spans columns 74 to 85, so 87 is outside it but still within the world square,
    // which is 48 px wide from column 56 to 103.
    EXPECT_EQ(backend.pixel(80 + 7, 60), Color32(0, 0, 255, 255)) << "outside the 12 px UI square";
    EXPECT_EQ(backend.pixel(80 + 5, 60), centre);
    EXPECT_EQ(at({-4, -3, 0}), Color32::from(Color::hex(0x202020)));
    EXPECT_EQ(at({4, -3, 0}), Color32::from(Color::hex(0x202020)));
    // One command for the button and one for the world square: the count spans both cameras, and
    // the inactive node and the disabled renderer add nothing.
    EXPECT_EQ(renderer.lastCommandCount(), 2u);
}

TEST_F(RendererTest, SceneWithSpritesTextAndParticlesRendersHeadlessToPng) {
    auto fonts = FontLocator::loadDefaultChain(std::getenv("CARWASH_ASSETS") ? std::getenv("CARWASH_ASSETS") : "");
    ASSERT_NE(fonts, nullptr);
    square("car body", {0, -1, 0}, Color(0.9f, 0.2f, 0.2f), 3);
    Node* label = world.createNode("title");
    label->setPosition({0, 4, -1});
    auto* text = label->add<TextMesh>();
    text->font = fonts;
    text->text = "Car Wash";
    text->fontSize = 32;
    text->characterSize = 0.5f;
    // The node's position is the top middle of the text, which is why the bounds must centre on x
    // 0 and end at y 4.
    text->anchor = TextAnchor::UpperCenter;
    text->color = Color(1, 1, 0);
    Node* foamNode = world.createNode("foam");
    foamNode->setPosition({-5, -3, -2});
    auto* foam = foamNode->add<ParticleSystem>();
    foam->startColor = Color(1, 1, 1, 0.8f);
    foam->rateOverTime = 120;
    foam->startSpeed = 1.5f;
    foam->startSize = 0.3f;
    frames(30);
    renderer.render(world);

    // Text: yellow ink inside its bounds, none of it below them.
    const Rect bounds = text->worldBounds();
    EXPECT_NEAR(bounds.center().x, 0, 0.2f);
    EXPECT_NEAR(bounds.yMax(), 4, 1e-4f);
    int yellow = 0, outside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const Color32 p = backend.pixel(x, y);
            // Glyph edges blend into the background, which is 32 per channel, so red and green
            // pass 200 only above about 75% coverage: 32 + 0.75 × 223 ≈ 199. The car body fails on
            // green and the white foam on blue.
            const bool isYellow = p.r > 200 && p.g > 200 && p.b < 80;
            const Vec3 w = mainCamera->screenToWorld({x + 0.5f, y + 0.5f, 0});
            if (isYellow) (bounds.contains(w.xy()) ? yellow : outside)++;
        }
    EXPECT_GT(yellow, 40);
    EXPECT_EQ(outside, 0);
    // Car body and foam.
    EXPECT_EQ(at({0, -1, 0}), Color32::from(Color(0.9f, 0.2f, 0.2f)));
    ASSERT_GT(foam->particles().size(), 30u);
    const Particle& p = foam->particles().front();
    const Color32 foamPixel = at(p.position);
    EXPECT_GT(foamPixel.r, 150) << "a translucent white particle brightens the background";

    const auto path =
        std::filesystem::temp_directory_path() / ("render_scene_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer.screenshot(path.string()));
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    file.close();
    // Removed before the next ASSERT, which on failure would leave the test and the file behind.
    std::filesystem::remove(path);
    Texture shot;
    ASSERT_TRUE(shot.loadImage(bytes));
    ASSERT_EQ(shot.width(), 160);
    ASSERT_EQ(shot.height(), 120);
    // Compares a grid of 18 × 32 samples at equal coordinates, so a picture turned over by saving
    // and loading would not match.
    for (int y = 0; y < 120; y += 7)
        for (int x = 0; x < 160; x += 5) ASSERT_EQ(shot.pixel(x, y), backend.pixel(x, y)) << x << "," << y;
    renderer.present();
}

TEST_F(RendererTest, NoCameraClearsToBlack) {
    // mainCamera must not be used after this, so the pixel below is read from the backend directly
    // and not through at().
    mainCamera->node().destroy();
    square("unseen", {0, 0, 0}, Color(1, 0, 0), 2);
    frames(1);
    renderer.render(world);
    EXPECT_EQ(backend.pixel(80, 60), Color32(0, 0, 0, 255));
    EXPECT_EQ(renderer.lastCommandCount(), 0u);
}

} // namespace
} // namespace eng

namespace eng {
namespace {

/// A backend whose drawable grows when its next frame begins, as a resized window's does.
class GrowingBackend final : public IRenderBackend {
public:
    int width() const override { return frame.width(); }
    int height() const override { return frame.height(); }
    // The size changes only here, so a caller that read width() earlier holds 100 while the frame
    // is 200 wide.
    void beginFrame() override { frame.resize(200, 100); }
    void clear(Color color) override { frame.clear(color); }
    void draw(std::span<const DrawCommand> commands) override { frame.draw(commands); }
    void endFrame() override {}
    bool readPixels(std::vector<Color32>& out) override { return frame.readPixels(out); }
    SoftwareRenderBackend frame{100, 100};
};

class RendererResizeTest : public test::WorldTest {
protected:
    void TearDown() override { Screen::setSize(1280, 720); }
};

TEST_F(RendererResizeTest, CamerasUseTheSizeTheFrameBeganWith) {
    auto white = std::make_shared<Texture>(4, 4);
    white->fill({255, 255, 255, 255});
    Node* cameraNode = world.createNode("camera");
    cameraNode->setPosition({0, 0, -10});
    Camera* camera = cameraNode->add<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::black();
    Node* node = world.createNode("centre square");
    node->setLocalScale({0.2f, 0.2f, 1});
    auto* square = node->add<SpriteRenderer>();
    // 4 texels at 4 per unit make 1 unit. Scaled by 0.2 and shown at 50 pixels per unit, the
    // square is 10 pixels wide and covers columns 95 to 104 of the grown frame.
    square->sprite = Sprite::create(white, {0.5f, 0.5f}, 4);
    square->color = Color(1, 0, 0);
    GrowingBackend backend;
    Renderer renderer(backend);
    renderer.render(world);
    ASSERT_EQ(backend.width(), 200);
    // Centred in the new 200 × 100 frame (a stale 100 × 100 screen would put it at x 50).
    EXPECT_EQ(backend.frame.pixel(100, 50), Color32(255, 0, 0, 255));
    EXPECT_EQ(backend.frame.pixel(50, 50), Color32(0, 0, 0, 255));
}

} // namespace
} // namespace eng
