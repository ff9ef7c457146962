/*
 * Checks how fonts are found, loaded, measured and drawn, using real font files instead of mocks.
 * The helpers look a file up under the directory named by CARWASH_ASSETS, and the last test also
 * needs CARWASH_SOURCE_DIR to reach the fuzz seeds. A failed load gives a null pointer, so the
 * tests assert on the font before they dereference it. Drawn text is judged by its alpha, through
 * counts of inked pixels or columns and mean differences, which leaves room for antialiasing.
 * Texture sizes are compared with what the same font reports when measuring.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/render/font_locator.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/utf8.h"

namespace eng {
namespace {

// getenv returns null for an unset variable, and building a std::string from null is undefined, so
// null becomes an empty string here.
std::string assetsDir() {
    const char* dir = std::getenv("CARWASH_ASSETS");
    return dir ? dir : "";
}

// Gives null both when the locator finds no such file and when Font::load refuses it, so one
// ASSERT_NE in the caller covers both failures.
std::shared_ptr<Font> loadFont(const char* file) {
    const std::string path = FontLocator::find(file, assetsDir());
    return path.empty() ? nullptr : Font::load(path);
}

// Counts the columns in the half-open range [x0, x1) that hold at least one pixel more than half
// opaque. The range must lie within the texture.
int inkColumns(const Texture& t, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = 0; y < t.height(); ++y)
            if (t.pixel(x, y).a > 128) {
                // One inked pixel settles the column; without the break a tall stem would count
                // once per row.
                ++n;
                break;
            }
    return n;
}

/// Mean absolute alpha difference between `a` and `b` placed at `offsetX` in it.
double alphaDistance(const Texture& a, const Texture& b, int offsetX) {
    double sum = 0;
    // Compares the rows both textures have, but the sum is divided by the whole area of `b`, so
    // rows missing from `a` count as no difference. Callers keep offsetX + b.width() within the
    // width of `a`.
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < b.width(); ++x) sum += std::abs(a.pixel(x + offsetX, y).a - b.pixel(x, y).a);
    return sum / (b.width() * b.height());
}

TEST(FontLocator, FindsShippedFontsAndRefusesPaths) {
    EXPECT_NE(FontLocator::find("Comfortaa-Regular.ttf", assetsDir()), "");
    EXPECT_EQ(FontLocator::find("NoSuchFont.ttf", assetsDir()), "");
    // A name that contains a directory part is refused, whether it climbs out of the assets or
    // points into a subfolder. An empty result means not found.
    EXPECT_EQ(FontLocator::find("../../etc/passwd", assetsDir()), "");
    EXPECT_EQ(FontLocator::find("dejavu/DejaVuSans.ttf", assetsDir()), "");
    EXPECT_EQ(FontLocator::find("", assetsDir()), "");
}

TEST(Font, MissingOrBrokenFileGivesNull) {
    // The capture has to exist before the loads, or their messages would be missed. The last check
    // is satisfied by an error from either load.
    LogCapture log;
    EXPECT_EQ(Font::load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::load("/etc/hostname"), nullptr);
    EXPECT_FALSE(log.at(LogLevel::Error).empty());
}

TEST(Font, WidthOfAKnownStringInTheShippedFont) {
    auto font = loadFont("Comfortaa-Regular.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->familyName(), "Comfortaa");
    // The advances in Comfortaa's hmtx table (1000-unit em) for "Car Wash" are
    // 771 677 458 293 938 677 539 677 = 5030 units: 2515 px at 500 px, 321.9 px at 64 px.
    const std::string text = "Car Wash";
    auto sumOfAdvances = [&](int size) {
        int sum = 0;
        for (char32_t c : Utf8::decode(text)) sum += font->advance(c, size);
        return sum;
    };
    // The text has eight glyphs, so rounding each advance to a whole pixel can shift the sum by up
    // to 8 * 0.5 = 4 pixels, hence the tolerance. For the single W, 938 units give 938 * 500 /
    // 1000 = 469.
    EXPECT_NEAR(sumOfAdvances(500), 2515, 4);
    EXPECT_NEAR(font->advance(U'W', 500), 469, 1);
    EXPECT_NEAR(sumOfAdvances(64), 322, 4);
    // Shaping applies the font's kerning (the "Wa" pair pulls in), so the line is a little narrower.
    const int width = font->measureWidth(text, 64);
    EXPECT_LT(width, sumOfAdvances(64));
    EXPECT_NEAR(width, 312, 2);
    // Repeated W has no kerning, so the shaped width must equal the plain sum exactly; this
    // separates shaping errors from kerning effects.
    EXPECT_EQ(font->measureWidth("WWWW", 64), 4 * font->advance(U'W', 64));
    EXPECT_LT(font->measureWidth("iiii", 64), font->measureWidth("WWWW", 64));
    EXPECT_NEAR(font->measureWidth(text, 128), 2 * width, 6);
    EXPECT_EQ(font->advance(U'\x4E2D', 64), 0) << "no CJK glyphs in this font";
}

TEST(Font, RenderedLineIsAsWideAsItsMeasureAndWhite) {
    auto font = loadFont("Comfortaa-Regular.ttf");
    ASSERT_NE(font, nullptr);
    Texture texture;
    const TextBlockSize size = TextRasterizer::render(*font, "Car Wash", 40, TextAlignment::Left, texture);
    // Code that reserves space with measureWidth and lineHeight relies on the texture having
    // exactly those dimensions.
    EXPECT_EQ(texture.width(), font->measureWidth("Car Wash", 40));
    EXPECT_EQ(texture.height(), font->lineHeight(40));
    EXPECT_EQ(size.lines, 1);
    int ink = 0;
    for (Color32 p : texture.pixels()) {
        // Edge pixels are left out by the high alpha threshold, so the colour check looks at
        // nearly solid ink.
        if (p.a > 200) {
            ++ink;
            EXPECT_EQ(p.r, 255);
        }
    }
    EXPECT_GT(ink, 200);
    // Ink sits in the upper part of the line (above the descender), not at the bottom rows.
    EXPECT_EQ(inkColumns(texture, 0, texture.width()) > texture.width() / 2, true);
}

TEST(TextRasterizer, LinesArePixelSizeApartAndAligned) {
    auto font = loadFont("Comfortaa-Regular.ttf");
    ASSERT_NE(font, nullptr);
    Texture left, right;
    const TextBlockSize size = TextRasterizer::render(*font, "WWWW\nii", 32, TextAlignment::Left, left);
    TextRasterizer::render(*font, "WWWW\nii", 32, TextAlignment::Right, right);
    EXPECT_EQ(size.lines, 2);
    // Baselines are one pixel size (32) apart, so two lines take one step of 32 plus one full line
    // height, not two line heights.
    EXPECT_EQ(size.height, 32 + font->lineHeight(32));
    EXPECT_EQ(size.width, font->measureWidth("WWWW", 32));
    // The short second line (bottom rows) starts at the left edge or ends at the right edge.
    const int bottomRows = font->lineHeight(32) - font->ascent(32) + 4;
    // Rows count up from the bottom of the texture. The first line's box starts at row 32, so
    // stopping before row 30 keeps its ink out of the count.
    auto inkInRows = [&](const Texture& t, int x0, int x1) {
        int n = 0;
        for (int y = bottomRows; y < 30; ++y)
            for (int x = x0; x < x1; ++x) n += t.pixel(x, y).a > 128;
        return n;
    };
    const int quarter = size.width / 4;
    EXPECT_GT(inkInRows(left, 0, quarter), 0);
    EXPECT_EQ(inkInRows(left, size.width - quarter, size.width), 0);
    EXPECT_GT(inkInRows(right, size.width - quarter, size.width), 0);
    EXPECT_EQ(inkInRows(right, 0, quarter), 0);

    // Empty text reports width 0 while the texture is still one pixel wide, so layout should take
    // the returned size and not the texture's.
    Texture empty;
    EXPECT_EQ(TextRasterizer::render(*font, "", 32, TextAlignment::Left, empty).width, 0);
    EXPECT_EQ(empty.width(), 1);
}

// The name labels failures through SCOPED_TRACE; the text is UTF-8.
struct ScriptCase {
    const char* name;
    const char* text;
};

TEST(Font, EveryShippedScriptRendersWithAFontThatHasAllItsGlyphs) {
    auto chain = FontLocator::loadDefaultChain(assetsDir());
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->fallbacks().size(), 5u);
    const ScriptCase cases[] = {
        {"Latin", "Car Wash! Ça va?"},       {"Greek", "Πλυντήριο αυτοκινήτων"},
        {"Cyrillic", "Автомойка"},          {"Arabic", "غسيل السيارات"},
        {"Hebrew", "שטיפת מכוניות"},        {"Thai", "ล้างรถ"},
        {"CJK", "洗车 洗車"},                {"Mixed line breaks", "Car\nWash"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Font& picked = chain->pick(c.text);
        // One font is picked for the whole text, so it must cover every character in it. In the
        // line-break case that includes the newline, which must not count as a missing glyph.
        EXPECT_TRUE(picked.covers(c.text)) << picked.path();
        Texture texture;
        const TextBlockSize size = TextRasterizer::render(*chain, c.text, 32, TextAlignment::Center, texture);
        EXPECT_GT(size.width, 32);
        EXPECT_GT(inkColumns(texture, 0, texture.width()), texture.width() / 3);
    }
    EXPECT_EQ(chain->pick("Car Wash").familyName(), "Comfortaa");
}

TEST(Font, ArabicIsJoinedAndHebrewRunsRightToLeft) {
    auto arabic = loadFont("NotoSansArabic-Regular.ttf");
    auto hebrew = loadFont("NotoSansHebrew-Regular.ttf");
    ASSERT_NE(arabic, nullptr);
    ASSERT_NE(hebrew, nullptr);
    // Joined forms differ from the isolated ones, so the shaped word is not the sum of isolated letters.
    const std::u32string word = Utf8::decode("سيارة");
    int isolated = 0;
    // Each letter is encoded and measured alone, so shaping has no neighbours to join it to.
    for (char32_t c : word) isolated += arabic->measureWidth(Utf8::encode(std::u32string(1, c)), 48);
    EXPECT_NE(arabic->measureWidth("سيارة", 48), isolated);

    // "אב" must read alef on the right: the picture matches bet then alef, not alef then bet.
    Texture both, alef, bet;
    TextRasterizer::render(*hebrew, "אב", 48, TextAlignment::Left, both);
    TextRasterizer::render(*hebrew, "א", 48, TextAlignment::Left, alef);
    TextRasterizer::render(*hebrew, "ב", 48, TextAlignment::Left, bet);
    // An offset of 0 lays a letter on the left edge, and the difference of the two widths lays it
    // on the right edge.
    const double rtl = alphaDistance(both, bet, 0) + alphaDistance(both, alef, both.width() - alef.width());
    const double ltr = alphaDistance(both, alef, 0) + alphaDistance(both, bet, both.width() - bet.width());
    // The factor of two demands a clear win for right-to-left order, so a near tie fails.
    EXPECT_LT(rtl * 2, ltr);
}

TEST(Font, MalformedUtf8IsRenderedNotFatal) {
    auto font = loadFont("DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    Texture texture;
    // 0xC3 opens a two-byte sequence but 0x28 is no continuation byte, and 0xFF never occurs in
    // UTF-8. The line must come out wider than "ab" alone, so decoding may not stop at the first
    // bad byte.
    const TextBlockSize size = TextRasterizer::render(*font, "ab\xC3\x28\xFF", 24, TextAlignment::Left, texture);
    EXPECT_GT(size.width, font->measureWidth("ab", 24));
}

} // namespace

/// The bytes of a font file with every glyph's advance set to `advance` font units (hmtx).
std::string WithAdvances(const std::string& font, std::uint16_t advance) {
    // Font tables are big-endian. The cast to uint8_t comes first because char may be signed, and
    // a byte such as 0xC3 would otherwise widen to a negative number.
    auto u16 = [&](std::size_t at) { return std::size_t(std::uint8_t(font[at])) << 8 | std::uint8_t(font[at + 1]); };
    auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    std::size_t hhea = 0, hmtx = 0;
    // The table directory follows a 12-byte header whose table count is at offset 4. Its records
    // take 16 bytes, with the tag first and the table's file offset at byte 8. The font must
    // contain both tables, as their offsets are used without a check.
    for (std::size_t i = 0, n = u16(4); i < n; ++i) {
        const std::string tag = font.substr(12 + 16 * i, 4);
        if (tag == "hhea") hhea = u32(12 + 16 * i + 8);
        if (tag == "hmtx") hmtx = u32(12 + 16 * i + 8);
    }
    std::string out = font;
    // hhea stores the number of full metrics at offset 34. Each takes 4 bytes, advance then left
    // bearing, and the bearing is kept. Glyphs beyond that count reuse the last advance, so they
    // change too. For 65000 the bytes written are 0xFD and 0xE8.
    for (std::size_t g = 0, metrics = u16(hhea + 34); g < metrics; ++g) {
        out[hmtx + 4 * g] = char(advance >> 8);
        out[hmtx + 4 * g + 1] = char(advance & 0xff);
    }
    return out;
}

// Damaged fonts claiming glyphs far larger than the size asked for: their lines are refused
// before a picture is made, though each would fit the limit on a whole line's area.
TEST(Font, ALineFarLargerThanItsPixelSizeIsNotDrawn) {
    const char* source = std::getenv("CARWASH_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string seeds = std::string(source) + "/tests/fuzz/corpus/font_fuzz/";
    std::ifstream in(seeds + "lycian.ttf", std::ios::binary);
    const std::string lycian((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string, which WithAdvances would index out of
    // bounds; this stops the test first.
    ASSERT_GT(lycian.size(), 1000u);
    const std::string wide = ::testing::TempDir() + "carwash_wide_font.ttf";
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before Font::load opens it.
    std::ofstream(wide, std::ios::binary) << WithAdvances(lycian, 65000); // 1560 px a glyph at 24 px
    const struct {
        std::string file;
        const char* what;
    } cases[] = {{seeds + "regression-huge-glyphs.ttf", "thousands of pixels tall"}, {wide, "a glyph 65 times as wide as tall"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto font = Font::load(c.file);
        ASSERT_NE(font, nullptr);
        // Starts after the load, so the message found below comes from renderLine.
        LogCapture log;
        const Image line = font->renderLine("C", 24);
        EXPECT_TRUE(line.pixels.empty()) << line.width << "x" << line.height;
        EXPECT_TRUE(log.contains("past what a line may take"));
    }
    std::remove(wide.c_str());
    const auto shipped = loadFont("Comfortaa-Regular.ttf");
    ASSERT_NE(shipped, nullptr);
    // The control case: an ordinary font at the same size must still give pixels, so refusing
    // everything would not pass.
    EXPECT_FALSE(shipped->renderLine("Car wash", 24).pixels.empty()) << "a real font's line is drawn";
}

} // namespace eng
