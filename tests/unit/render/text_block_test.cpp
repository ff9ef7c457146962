// The wrapped, marked-up text block of the legal pages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/font_locator.h"
#include "engine/render/text_block.h"
#include "engine/render/text_mesh.h"

using namespace eng;

namespace {

std::shared_ptr<Font> Fonts() {
    const char* dir = std::getenv("CARWASH_ASSETS");
    return FontLocator::loadDefaultChain(dir ? dir : "");
}

std::vector<std::string> Words(const std::vector<TextBlock::Token>& tokens) {
    std::vector<std::string> out;
    for (const auto& t : tokens) out.push_back(t.kind == TextBlock::Token::Kind::Break ? "|" : t.text);
    return out;
}

} // namespace

TEST(TextBlockMarkup, TagsStyleWordsAndUnknownOnesStayText) {
    const auto tokens = TextBlock::Parse("a <b>bold</b> <size=2>big</size><br><color=#FF0000>red</color> <i>x</i>\n",
                                         Color::white());
    EXPECT_EQ(Words(tokens), (std::vector<std::string>{"a", " ", "bold", " ", "big", "|", "red", " ", "<i>x</i>", "|"}));
    EXPECT_FALSE(tokens[0].style.bold);
    EXPECT_TRUE(tokens[2].style.bold);
    EXPECT_FLOAT_EQ(tokens[4].style.size, 2);
    EXPECT_EQ(tokens[6].style.color, Color::hex(0xFF0000));
    // A closing tag without an opening one, a bad size and an unclosed "<" are text or ignored.
    EXPECT_EQ(Words(TextBlock::Parse("</b>x <size=0>y <z", Color::white())),
              (std::vector<std::string>{"x", " ", "<size=0>y", " ", "<z"}));
}

TEST(TextBlockLayout, WrapsToTheWidthAndReportsItsHeight) {
    World world;
    auto font = Fonts();
    ASSERT_NE(font, nullptr);
    auto* block = world.createNode("body")->add<TextBlock>();
    block->font = font;
    block->fontSize = 0.1f;
    block->lineSpacing = 1;
    block->text = "one two three four five six seven eight nine ten";
    block->width = 100;
    ASSERT_EQ(block->lines().size(), 1u);
    EXPECT_FLOAT_EQ(block->preferredHeight(), 0.1f);
    const float oneLine = block->lines()[0].width;

    block->width = oneLine / 2.5f;
    const auto& lines = block->lines();
    EXPECT_GE(lines.size(), 3u);
    for (const auto& l : lines) EXPECT_LE(l.width, block->width + 1e-4f);
    EXPECT_FLOAT_EQ(block->preferredHeight(), 0.1f * lines.size());
    EXPECT_EQ(block->node().childCount(), lines.size()); // one run a line: one style

    block->text = "x\n\n<size=2>y</size>"; // an empty line stays; a bigger line is taller
    EXPECT_EQ(block->lines().size(), 3u);
    EXPECT_FLOAT_EQ(block->preferredHeight(), 0.1f + 0.1f + 0.2f);

    block->width = 0.01f; // a word wider than the block gets its own line
    block->text = "long words";
    EXPECT_EQ(block->lines().size(), 2u);
}
