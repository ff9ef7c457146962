// The painting palette: colours sit at their id (the swatch they belong to), and a bad entry
// costs only its own slot, named in the log by file, entry and field.
#include "content/game/car_palette.h"
#include "engine/core/log.h"
#include "engine/platform/content_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using content::CarPalette;
using eng::Color;
using eng::LogLevel;

namespace {

// Red and blue are the good neighbours at ids 0 and 2; white is what a slot holds when no valid
// entry claimed it.
const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kWhite = Color::white();

// Puts middleEntry, the raw text of one JSON object, between two good entries. It is therefore
// always entry 2 in the log, which counts from 1, and id 2 after it stretches the palette to three
// slots even when the middle entry is rejected.
std::vector<Color> ReadPalette(const std::string& middleEntry) {
    const std::string text = R"([{"id": 0, "rgba": [1, 0, 0, 1]}, )" + middleEntry +
                             R"(, {"id": 2, "rgba": [0, 0, 1, 1]}])";
    return CarPalette::Read(eng::ContentFile::parse(CarPalette::kPath, text));
}

} // namespace

TEST(CarPalette, ABadColourLeavesItsSlotWhiteAndTheOthersOnTheirSwatches) {
    struct Case {
        const char* name;
        const char* entry;
        const char* logged;
    };
    const Case cases[] = {
        {"rgba as text", R"({"id": 1, "rgba": "#00FF00"})",
         "Data/palette.json: entry 2 (id 1): field \"rgba\" must be a list of 4 numbers"},
        {"rgba too short", R"({"id": 1, "rgba": [0, 1, 0]})", "field \"rgba\" must be a list of 4 numbers"},
        {"rgba missing", R"({"id": 1, "name": "green"})", "entry 2 (id 1): field \"rgba\" is missing"},
        {"id as text", R"({"id": "1", "rgba": [0, 1, 0, 1]})", "field \"id\" must be a whole number"},
        {"id repeated", R"({"id": 0, "rgba": [0, 1, 0, 1]})", "entry 2 (id 0): field \"id\" repeats an earlier colour"},
        {"id negative", R"({"id": -1, "rgba": [0, 1, 0, 1]})", "field \"id\" must be 0..255"},
    };
    for (const auto& c : cases) {
        // A fresh capture per case, so the count of one error below cannot include messages from
        // the case before.
        eng::LogCapture log;
        const std::vector<Color> palette = ReadPalette(c.entry);
        // The same result holds for every case. With the repeated id 0, for instance, the later
        // green does not overwrite red, and slot 1 stays white because nobody claimed it.
        EXPECT_EQ(palette, (std::vector<Color>{kRed, kWhite, kBlue})) << c.name;
        EXPECT_TRUE(log.containsAt(LogLevel::Error, c.logged)) << c.name;
        EXPECT_EQ(log.at(LogLevel::Error).size(), 1u) << c.name << ": reported once";
    }
}

// The index in the result is the id and not the place in the file: blue is listed first with id 1
// and still comes out second.
TEST(CarPalette, ColoursArePlacedByIdAndAnUnreadableFileGivesNone) {
    const auto outOfOrder = eng::ContentFile::parse(
        CarPalette::kPath, R"([{"id": 1, "rgba": [0, 0, 1, 1]}, {"id": 0, "rgba": [1, 0, 0, 1]}])");
    EXPECT_EQ(CarPalette::Read(outOfOrder), (std::vector<Color>{kRed, kBlue}));

    eng::LogCapture log;
    // The text breaks off inside its first object, so there is no entry to blame: the result is an
    // empty list and the log names the file alone.
    EXPECT_TRUE(CarPalette::Read(eng::ContentFile::parse(CarPalette::kPath, "[{\"id\": 0,")).empty());
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "Data/palette.json"));
}
