// Content files read through ContentFile: a bad field costs its entry only, and the log names
// the file, the entry and the field.
#include "engine/core/log.h"
#include "engine/platform/content_file.h"
#include "engine/platform/resources.h"
#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Reads every entry as a car loader does; the ids of the entries that are usable.
std::vector<int> usableIds(const ContentFile& file) {
    std::vector<int> ids;
    for (const ContentEntry& car : file.entries()) {
        // The reads do the checking: a field's type is compared with what the caller asks for, so
        // usable() means something only after all fields have been read. Reading goes on after a
        // bad field.
        const int id = car.integer("id");
        car.text("back", "");
        car.numbers("eyes", 2);
        // Collects the verdicts of the wheels, to be joined with the car's own below. One bad
        // wheel keeps it false whatever the later wheels say, and so costs the whole car.
        bool wheelsUsable = true;
        for (const ContentEntry& wheel : car.children("wheels")) {
            wheel.numbers("pos", 2);
            wheelsUsable = wheel.usable() && wheelsUsable;
        }
        if (car.usable() && wheelsUsable) ids.push_back(id);
    }
    return ids;
}

} // namespace

TEST(ContentFile, ABadFieldSkipsItsEntryAndNamesFileEntryAndField) {
    struct Case {
        const char* name;
        const char* badEntry;
        const char* logged;
    };
    // Entries are counted from 1 in the messages but wheels from 0, so the bad car is "entry 2"
    // and its first wheel "wheels[0]". The id is added when it could be read.
    const Case cases[] = {
        {"id as text", R"({"id": "1"})", "Data/cars.json: entry 2 (id 1): field \"id\" must be a whole number, not text"},
        {"id missing", R"({"back": "b"})", "entry 2: field \"id\" is missing"},
        {"optional of the wrong type", R"({"id": 5, "back": 7})", "entry 2 (id 5): field \"back\" must be text"},
        {"pair too short", R"({"id": 5, "eyes": [1]})", "field \"eyes\" must be a list of 2 numbers"},
        {"child field wrong", R"({"id": 5, "wheels": [{"pos": ["a", 1]}]})", "entry 2 (id 5).wheels[0]: field \"pos\""},
        {"child not an object", R"({"id": 5, "wheels": [3]})", "field \"wheels[0]\" must be an object"},
        {"entry not an object", R"("car")", "entry 2 must be an object, not text"},
        {"id past int range", R"({"id": 99999999999})", "field \"id\" must be a whole number"},
    };
    for (const auto& c : cases) {
        // The bad entry sits between two good ones, which shows that reading continues past it.
        // Entry 3 has no back or eyes and entry 1 no wheels, so leaving those out is no error.
        const std::string text = std::string(R"([{"id": 1, "back": "a", "eyes": [0.5, 1]}, )") + c.badEntry +
                                 R"(, {"id": 3, "wheels": [{"pos": [1, 2]}]}])";
        // Must exist before parse and stay until after usableIds, as errors can arise in either
        // step. A new one per case keeps the count of one exact.
        LogCapture log;
        const auto file = ContentFile::parse("Data/cars.json", text);
        EXPECT_EQ(usableIds(file), (std::vector<int>{1, 3})) << c.name;
        EXPECT_TRUE(log.containsAt(LogLevel::Error, c.logged)) << c.name;
        EXPECT_EQ(log.at(LogLevel::Error).size(), 1u) << c.name << ": reported once";
    }
}

TEST(ContentFile, AFileThatCannotBeReadGivesNoEntriesAndOneError) {
    TempFolder folder;
    folder.write("Data/broken.json", "[{\"id\": 1,");
    // The brackets balance, so the syntax is valid and only the depth of 10000 can be the reason
    // for refusing it.
    folder.write("Data/deep.json", std::string(10000, '[') + std::string(10000, ']'));
    folder.write("Data/object.json", R"({"id": 1})");
    Resources resources(folder.path());
    // ContentFile::read gets only a relative path and finds the folder through the current
    // Resources, so this has to come first.
    Resources::setCurrent(&resources);
    const std::pair<const char*, const char*> cases[] = {
        {"Data/missing.json", "is missing"},
        {"Data/broken.json", "is not valid JSON"},
        {"Data/deep.json", "nested too deeply"},
        {"Data/object.json", "must hold a list of entries"},
    };
    for (const auto& [path, reason] : cases) {
        LogCapture log;
        const auto file = ContentFile::read(path);
        EXPECT_TRUE(file.entries().empty()) << path;
        EXPECT_TRUE(log.containsAt(LogLevel::Error, std::string(path) + ": content file")) << path;
        EXPECT_TRUE(log.containsAt(LogLevel::Error, reason)) << path;
        EXPECT_EQ(log.at(LogLevel::Error).size(), 1u) << path;
    }
    // The local resources object dies at the end of this test, and the global pointer must not
    // outlive it. The loop uses EXPECT, not ASSERT, so a failed check still reaches this line.
    Resources::setCurrent(nullptr);
}
