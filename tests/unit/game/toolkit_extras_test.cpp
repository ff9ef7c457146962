// Sprite animator sequences, textures from image bytes, the narrow-screen
// auto scale and the row layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/toolkit/objec_auto_scaler.h"
#include "game/toolkit/object_position.h"
#include "game/toolkit/object_size_getter.h"
#include "game/toolkit/packed_frames.h"
#include "game/toolkit/panel_position.h"
#include "game/toolkit/sprite_animator.h"
#include "game/toolkit/useful_features.h"
#include "game_fixture.h"

namespace game::test {
namespace {

// Records which image is on display at each animator callback, so a test can compare a whole
// sequence as a list of indices.
class AnimatorTest : public GameTest {
protected:
    SpriteAnimator* animator = nullptr;
    eng::SpriteRenderer* display = nullptr;
    // Three sprites that look alike; current tells them apart by pointer, not by content.
    std::vector<std::shared_ptr<eng::Sprite>> images{boxSprite(), boxSprite(), boxSprite()};
    std::vector<int> shown;
    int completes = 0;

    void SetUp() override {
        GameTest::SetUp();
        eng::Node* n = world.createNode("Anim");
        display = n->add<eng::SpriteRenderer>();
        animator = n->add<SpriteAnimator>();
        animator->selfSprite = eng::Ref<eng::SpriteRenderer>(display);
        animator->list_SpriteAnimatorStruct = {{"once", SpriteAnimatorStruct::LOOP_TYPE::none, 10, images},
                                               {"pingpong", SpriteAnimatorStruct::LOOP_TYPE::pingpong, 10, images}};
        animator->OnSpriteAnimatorFrameUpdate = [this](const SpriteAnimatorStruct&) { shown.push_back(current()); };
        // Completion records the image too, because the last frame of a "once" sequence is
        // reported here and not through the frame update.
        animator->OnSpriteAnimatorComplete = [this](const SpriteAnimatorStruct&) {
            shown.push_back(current());
            ++completes;
        };
        frames();
    }
    int current() const {
        for (std::size_t i = 0; i < images.size(); ++i)
            if (display->sprite == images[i]) return static_cast<int>(i);
        // Nothing shown yet, or a sprite from outside this list.
        return -1;
    }
};

TEST_F(AnimatorTest, OnceShowsEachFrameAtItsRateAndCompletesAfterTheLast) {
    animator->Play("once");
    EXPECT_EQ(current(), 0);
    // At 10 images a second each one stays for 6 frames of 1/60 s.
    frames(6); // 0.1 s
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(completes, 0);
    frames(6);
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(completes, 1); // right after showing frame 2
    EXPECT_EQ(animator->animationState, SpriteAnimator::ANIMATION_STATE::stop);
    // The index is back at 0 although the display keeps image 2.
    EXPECT_EQ(animator->curImg, 0);
    frames(12);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
}

TEST_F(AnimatorTest, PingPongShowsTheEndFramesTwice) {
    animator->Play("pingpong");
    // Eight steps of 6 frames, plus one frame of slack for rounding. With the image Play shows at
    // once, that makes nine entries.
    frames(6 * 8 + 1);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1, 2}));
    EXPECT_EQ(completes, 0);
}

TEST_F(AnimatorTest, DeactivationPausesAndReactivationResumes) {
    // Index 1 is the pingpong entry, which does not complete by itself during the test.
    animator->Play(1);
    frames(6);
    animator->node().setActive(false);
    EXPECT_EQ(animator->animationState, SpriteAnimator::ANIMATION_STATE::disable_pause);
    const std::size_t before = shown.size();
    // Half a second, in which a running animation would have shown five more images.
    frames(30);
    EXPECT_EQ(shown.size(), before);
    animator->node().setActive(true);
    EXPECT_EQ(animator->animationState, SpriteAnimator::ANIMATION_STATE::play);
    // One frame more than a full step, so at least one new image is due whatever part of a step
    // was left at the pause.
    frames(7);
    EXPECT_GT(shown.size(), before);
    animator->Stop();
    EXPECT_EQ(animator->curImg, 0);
    EXPECT_EQ(animator->animationState, SpriteAnimator::ANIMATION_STATE::stop);
}

// The red value and the height identify a frame after decoding.
std::vector<std::uint8_t> OnePixelWide(int height, std::uint8_t red) {
    eng::Texture picture(1, height);
    picture.fill({red, 0, 0, 255});
    return picture.encodeToPng();
}

/// A PNG whose header reads well and whose pixel data does not inflate.
std::vector<std::uint8_t> DamagedPixels(int height) {
    std::vector<std::uint8_t> png = OnePixelWide(height, 30);
    // The end is moved back by one to leave out the literal's terminating zero, which is not part
    // of the chunk name.
    const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    // Four bytes of chunk name and two of zlib header come first, so offset 6 is the first deflate
    // byte. In 0xFF the two block type bits are both set, a type deflate reserves. The image
    // header is untouched, so the size can still be read.
    std::fill(idat + 6, idat + 10, std::uint8_t{0xFF}); // past the zlib header: an invalid block
    return png;
}

TEST_F(AnimatorTest, PackedFramesDecodeTheFrameShownIntoOneTexture) {
    // Frames 2 and 4 do not decode (the last frame shown stays), 4 only once its pixels are read;
    // frame 3 is taller than the rest.
    auto packed = std::make_shared<PackedFrames>(
        std::vector<std::vector<std::uint8_t>>{OnePixelWide(2, 10), OnePixelWide(2, 20), {1, 2, 3}, OnePixelWide(5, 40),
                                               DamagedPixels(5)},
        "strip", eng::Vec2{0.5f, 0.5f}, 100.0f);
    animator->list_SpriteAnimatorStruct = {{"packed", SpriteAnimatorStruct::LOOP_TYPE::loop, 10, {}, packed}};
    std::vector<std::pair<int, int>> seen; // red, height of each frame shown
    // Replaces the fixture's callback, whose indices refer to images and would give -1 for packed
    // frames.
    animator->OnSpriteAnimatorFrameUpdate = [&](const SpriteAnimatorStruct&) {
        const eng::Texture& texture = *display->sprite->texture;
        seen.emplace_back(texture.pixel(0, 0).r, static_cast<int>(display->sprite->rect.h));
    };
    animator->Play("packed");
    // Five steps lead through all five frames and back to the first, which gives six entries.
    frames(6 * 5 + 1);
    // The third entry repeats frame 1 and the fifth repeats frame 3, as frames 2 and 4 fail to
    // decode. The last has height 2 again, so the sprite's rect follows each frame even after a
    // taller one.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 2}, {20, 2}, {20, 2}, {40, 5}, {40, 5}, {10, 2}}));
    EXPECT_EQ(packed->Show(1)->texture, packed->Show(0)->texture);
}

TEST(CreateTexture2DTest, DecodesImageBytesOrStaysFourByFour) {
    // A size unlike the 4 by 4 fallback, so a failed decode cannot pass.
    eng::Texture source(6, 3);
    source.setPixel(1, 1, {255, 0, 0, 255});
    const auto png = source.encodeToPng();
    auto texture = UsefulFeatures::CreateTexture2D(png, "car_paint");
    EXPECT_EQ(texture->width(), 6);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->name(), "car_paint");
    EXPECT_EQ(texture->pixel(1, 1).r, 255);
    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    auto broken = UsefulFeatures::CreateTexture2D(junk);
    EXPECT_EQ(broken->width(), 4);
    EXPECT_EQ(broken->height(), 4);
    EXPECT_EQ(broken->name(), "");
}

TEST(ObjecAutoScalerTest, FactorByAspect) {
    const struct {
        float aspect, factor;
    } cases[] = {{9.0f / 16, 1}, {9.0f / 20, 0.75f}, {0.3f, 0.75f}, {0.50625f, 0.875f}, {16.0f / 9, 1}};
    for (const auto& c : cases) EXPECT_NEAR(ObjecAutoScaler::ScaleFor(c.aspect), c.factor, 1e-4f) << c.aspect;
}

TEST_F(GameTest, AutoScalerShrinksObjectAndShownOffsetOnANarrowScreen) {
    // An aspect of 0.45 gives the factor 0.75, so the y offset of 0.4 becomes 0.3.
    eng::Screen::setSize(720, 1600);
    eng::Node* n = world.createNode("Panel");
    // Inactive until the scaler has its reference, so that it finds the position component when it
    // wakes.
    n->setActive(false);
    auto* position = n->add<ObjectPosition>();
    position->showOffset = {0.2f, 0.4f};
    n->add<ObjecAutoScaler>()->script_ObjectPosition = eng::Ref<ObjectPosition>(position);
    n->setActive(true);
    EXPECT_NEAR(n->localScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(position->showOffset.y, 0.3f, 1e-4f);
}

class PanelTest : public GameTest {
protected:
    PanelPosition* panel = nullptr;
    std::vector<eng::Node*> items;
    void SetUp() override {
        GameTest::SetUp(); // the view is 1.125 units wide
        panel = world.createNode("Row")->add<PanelPosition>();
        for (int i = 0; i < 3; ++i) {
            eng::Node* n = world.createNode("Item");
            // All items start at the same place outside the view, so the row's x values have to
            // come from the panel.
            n->setPosition({5, 0.3f, 0});
            auto* size = n->add<objectSizeGetter>();
            size->list_spritesRender = {eng::Ref<eng::SpriteRenderer>(addBoxSprite(*n))};
            panel->list_OSG.push_back(eng::Ref<objectSizeGetter>(size));
            items.push_back(n);
        }
        // Leaves 1.125 - 0.2 = 0.925 units for three boxes of 0.2 each.
        panel->leftMargin = panel->rightMargin = 0.1f;
    }
    std::vector<float> xs() const {
        std::vector<float> out;
        for (eng::Node* n : items) out.push_back(n->position().x);
        return out;
    }
};

TEST_F(PanelTest, GapKeptWithinLimitsAndRowAligned) {
    // Aligned left or right, an outer box's centre lies at 0.5625 - 0.1 - 0.1 = 0.3625 from the
    // middle. With a gap of 0.05 the left row then goes on in steps of 0.25. At the minimum gap of
    // 0.2 the row is 1.0 long and runs over its margins.
    const struct {
        PanelPosition::ALIGMENT_TYPE align;
        float min, max, gap;
        std::vector<float> x;
    } cases[] = {
        {PanelPosition::ALIGMENT_TYPE::center, 0, 0.1f, 0.1f, {-0.3f, 0, 0.3f}},        // room caps at the maximum
        {PanelPosition::ALIGMENT_TYPE::center, 0.2f, 0.5f, 0.2f, {-0.4f, 0, 0.4f}},     // too little room: the minimum
        {PanelPosition::ALIGMENT_TYPE::right, 0, 1, 0.1625f, {-0.3625f, 0, 0.3625f}},   // (0.925 - 0.6) / 2
        {PanelPosition::ALIGMENT_TYPE::left, 0, 0.05f, 0.05f, {-0.3625f, -0.1125f, 0.1375f}},
    };
    // One panel serves all cases, so each Init also has to place the items correctly from where
    // the last case left them.
    for (const auto& c : cases) {
        panel->aligmentType = c.align;
        panel->distanceBetween_Min = c.min;
        panel->distanceBetween_Max = c.max;
        panel->Init();
        // The boxes alone, without the gaps.
        EXPECT_NEAR(panel->objectsLength, 0.6f, 1e-4f);
        EXPECT_NEAR(panel->distanceBetween, c.gap, 1e-4f);
        const std::vector<float> got = xs();
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.x[i], 1e-4f) << i;
        EXPECT_FLOAT_EQ(items[0]->position().y, 0.3f); // y kept
    }
}

} // namespace
} // namespace game::test
