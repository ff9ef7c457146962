// The play-through's contact strip: pictures of any size shrunk to one height,
// side by side in order, unreadable files skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/texture.h"
#include "game/app/contact_strip.h"

namespace {

// The output stream is a temporary that closes at the end of its statement, so the file is
// complete on disk before its path is returned.
std::string WritePicture(const std::filesystem::path& dir, const char* name, int w, int h, eng::Color32 c) {
    eng::Texture t(w, h);
    t.fill(c);
    const auto png = t.encodeToPng();
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    return path;
}

TEST(ContactStrip, ShrinksEachPictureToTheStripHeightInOrderAndSkipsBrokenFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "carwash_contact_strip_test";
    std::filesystem::create_directories(dir);
    const std::string red = WritePicture(dir, "a.png", 640, 360, {255, 0, 0, 255});
    const std::string blue = WritePicture(dir, "b.png", 360, 360, {0, 0, 255, 255});
    const std::string broken = (dir / "broken.png").string();
    std::ofstream(broken) << "not a picture";
    const std::string out = (dir / "strip.png").string();

    // One unreadable picture among three does not make the call fail.
    ASSERT_TRUE(game::ContactStrip::Write({red, broken, blue}, out, 90));
    std::ifstream in(out, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    eng::Texture strip;
    ASSERT_TRUE(strip.loadImage(bytes));
    // The strip is 90 high with a margin of 8 above and below.
    EXPECT_EQ(strip.height(), 90 + 16);
    // 640 x 360 shrinks to 160 x 90 and 360 x 360 to 90 x 90. With three gaps of 8 the width is
    // 274, so the broken file between them takes no space, not even a gap.
    EXPECT_EQ(strip.width(), 8 + 160 + 8 + 90 + 8);
    // The samples lie in the middle of each picture, away from edges that scaling may blend.
    EXPECT_EQ(strip.pixel(8 + 80, 50), (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(strip.pixel(8 + 160 + 8 + 45, 50), (eng::Color32{0, 0, 255, 255}));
    EXPECT_EQ(strip.pixel(8 + 160 + 4, 50), (eng::Color32{43, 45, 66, 255})); // the gap

    // Without a single readable picture there is no strip to write, and the call says so.
    EXPECT_FALSE(game::ContactStrip::Write({broken}, out, 90));
    std::filesystem::remove_all(dir);
}

} // namespace
