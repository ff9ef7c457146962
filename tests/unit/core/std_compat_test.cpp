// The standard-library stand-ins read and write floats as std::from_chars / std::to_chars do,
// on every platform (the web build uses the fallbacks).
#include "engine/core/std_compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Checks the three helpers against fixed tables and literals: which text parses, what refused text
// leaves behind, how floats print and how bits carry over. The printing test feeds floatText's
// result back into parseFloat, so those two must agree with each other. No test shares state with
// another.
TEST(StdCompat, ParseFloatTakesWholeDecimalTextOnly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"0", true, 0.0f},          {"50", true, 50.0f},      {"92.8", true, 92.8f},
        {"-0.5", true, -0.5f},      {"1e3", true, 1000.0f},   {"2.5E-1", true, 0.25f},
        {".5", true, 0.5f},         {"", false, 0},           {"+1", false, 0},
        {" 1", false, 0},           {"1 ", false, 0},         {"1x", false, 0},
        {"0x10", false, 0},         {"-", false, 0},          {"1e99", false, 0},
    };
    for (const Case& c : cases) {
        // The sentinel -7 is no expected value in the table, so a write made on refused text shows
        // up.
        float out = -7.0f;
        EXPECT_EQ(eng::parseFloat(c.text, out), c.ok) << '"' << c.text << '"';
        if (c.ok) EXPECT_EQ(out, c.value) << c.text;
        else EXPECT_EQ(out, -7.0f) << c.text; // untouched on failure
    }
}

TEST(StdCompat, ParseFloatTakesInfinityAndNanAsFromCharsDoes) {
    float out = 0;
    ASSERT_TRUE(eng::parseFloat("inf", out));
    EXPECT_TRUE(std::isinf(out));
    ASSERT_TRUE(eng::parseFloat("-inf", out));
    EXPECT_TRUE(std::isinf(out) && out < 0);
    ASSERT_TRUE(eng::parseFloat("nan", out));
    // NaN compares unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(out));
}

TEST(StdCompat, FloatTextIsShortAndReadsBackTheSameValue) {
    EXPECT_EQ(eng::floatText(0.5f), "0.5");
    EXPECT_EQ(eng::floatText(60.0f), "60");
    EXPECT_EQ(eng::floatText(-1.25f), "-1.25");
    EXPECT_EQ(eng::floatText(0.1f), "0.1");
    // These values need enough digits to read back exactly: with six, 123456.789f would print as
    // 123457 and come back changed.
    for (float value : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-20f, 3.4e38f, std::numeric_limits<float>::denorm_min()}) {
        float back = 0;
        ASSERT_TRUE(eng::parseFloat(eng::floatText(value), back)) << eng::floatText(value);
        EXPECT_EQ(back, value) << eng::floatText(value);
    }
}

TEST(StdCompat, BitCastKeepsTheBits) {
    // 1.0f has biased exponent 127 and no fraction bits, and 127 << 23 is 0x3f800000; the sign bit
    // on top makes 0xbf800000, which is -1.0f.
    EXPECT_EQ(eng::bitCast<std::uint32_t>(1.0f), 0x3f800000u);
    EXPECT_EQ(eng::bitCast<float>(0xbf800000u), -1.0f);
}

} // namespace
