/*
 * Checks text drawn through a node: world-space measurements, placement by anchor, and when glyphs
 * are rasterised again. The fixture gives each test a new world with one label, and the tests edit
 * its public fields directly and then measure or draw. Expected sizes come from the same font
 * chain the label uses, so they hold for whichever fonts are loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/font_locator.h"
#include "engine/render/text_mesh.h"

namespace eng {
namespace {

// getenv returns null when the variable is unset, and a string must not be built from null, hence
// the fallback to an empty path.
std::shared_ptr<Font> defaultFonts() {
    const char* dir = std::getenv("CARWASH_ASSETS");
    return FontLocator::loadDefaultChain(dir ? dir : "");
}

class TextMeshTest : public testing::Test {
protected:
    void SetUp() override {
        fonts = defaultFonts();
        // A fatal failure here makes GoogleTest skip the test body, so tests can use the label
        // without checking for a missing font.
        ASSERT_NE(fonts, nullptr);
        node = world.createNode("label");
        text = node->add<TextMesh>();
        text->font = fonts;
        text->fontSize = 40;
        text->characterSize = 0.5f;
        text->text = "Car Wash";
    }
    World world;
    std::shared_ptr<Font> fonts;
    Node* node = nullptr;
    TextMesh* text = nullptr;
};

TEST_F(TextMeshTest, WorldSizesFollowFontSizeCharacterSizeAndScale) {
    node->setLocalScale({2, 3, 1});
    // One font pixel is 0.5 × 0.1 = 0.05 world units, times the scale.
    EXPECT_NEAR(text->lineHeight(), 40 * 0.5f * 0.1f * 3, 1e-5f);
    const int advanceW = fonts->advance(U'W', 40);
    // Rules out a zero advance, with which the next comparison could pass without proving
    // anything.
    ASSERT_GT(advanceW, 0);
    EXPECT_NEAR(text->characterAdvance(U'W'), advanceW * 0.05f * 2, 1e-5f);
    EXPECT_NEAR(text->measureWidth("Car Wash"), fonts->measureWidth("Car Wash", 40) * 0.05f * 2, 1e-4f);
    const Vec2 size = text->worldSize();
    EXPECT_NEAR(size.x, text->measureWidth("Car Wash"), 1e-4f);
    // A single line is as tall as the font's own line height at size 40, whereas
    // text->lineHeight() above follows from the font size alone. The second line below adds the
    // latter, so the two must not be swapped.
    EXPECT_NEAR(size.y, fonts->lineHeight(40) * 0.05f * 3, 1e-4f);

    // Two lines: one more line height.
    text->text = "Car\nWash";
    EXPECT_NEAR(text->worldSize().y, size.y + text->lineHeight(), 1e-4f);

    // Characters the first font lacks are measured with the fallback that draws them.
    EXPECT_GT(text->characterAdvance(U'\x6D17'), 0.0f);
    text->fontSize = 0;
    EXPECT_EQ(text->effectiveFontSize(), TextMesh::kDefaultFontSize);
}

TEST_F(TextMeshTest, AnchorPlacesTheBlockAroundTheNode) {
    node->setPosition({10, 20, 0});
    const Vec2 size = text->worldSize();
    struct Case { TextAnchor anchor; Vec2 minCorner; };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {10, 20 - size.y}},        {TextAnchor::UpperCenter, {10 - size.x / 2, 20 - size.y}},
        {TextAnchor::MiddleRight, {10 - size.x, 20 - size.y / 2}}, {TextAnchor::LowerLeft, {10, 20}},
        {TextAnchor::LowerRight, {10 - size.x, 20}},       {TextAnchor::MiddleCenter, {10 - size.x / 2, 20 - size.y / 2}},
    };
    // World y points up, so an upper anchor hangs the block below the node and its lowest edge is
    // 20 - size.y, while a lower anchor starts at 20. The size is measured once beforehand because
    // the anchor only moves the block.
    for (const Case& c : cases) {
        text->anchor = c.anchor;
        const Rect b = text->worldBounds();
        EXPECT_NEAR(b.x, c.minCorner.x, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.y, c.minCorner.y, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.w, size.x, 1e-3f);
    }
}

TEST_F(TextMeshTest, RasterisesAgainOnlyWhenTextFontOrSizeChange) {
    std::vector<DrawCommand> out;
    text->appendDrawCommands(Affine2{}, out);
    text->appendDrawCommands(Affine2{}, out);
    EXPECT_EQ(text->rasterizeCount(), 1);
    text->color = Color(1, 0, 0, 0.5f);
    node->setLocalScale({4, 4, 1});
    text->appendDrawCommands(Affine2{}, out);
    EXPECT_EQ(text->rasterizeCount(), 1) << "colour and scale are applied when drawing";
    // The colour reaches the command as its tint: alpha 0.5 × 255 = 127.5, rounded up to 128.
    EXPECT_EQ(out.back().tint, Color32(255, 0, 0, 128));

    text->text = "Wash";
    text->appendDrawCommands(Affine2{}, out);
    EXPECT_EQ(text->rasterizeCount(), 2);
    text->fontSize = 20;
    text->appendDrawCommands(Affine2{}, out);
    EXPECT_EQ(text->rasterizeCount(), 3);
    // Loads a separate chain, so the font pointer changes while text and size stay the same.
    text->font = FontLocator::loadDefaultChain("");
    text->appendDrawCommands(Affine2{}, out);
    EXPECT_EQ(text->rasterizeCount(), 4);

    out.clear();
    text->text.clear();
    text->appendDrawCommands(Affine2{}, out);
    text->font = nullptr;
    text->text = std::string(3, 'x');
    text->appendDrawCommands(Affine2{}, out);
    // Covers both calls since the clear: empty text with a font, and text without a font.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(text->worldSize().x, 0.0f);
}

} // namespace
} // namespace eng
