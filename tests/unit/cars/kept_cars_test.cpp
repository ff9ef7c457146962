// The kept cars' files: a canvas read back by a fresh store (as a new run would), damaged files
// ignored with a log line, old pictures removed, forgetting, and a writer killed during saves.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "game/cars/kept_cars.h"
#include "tests/unit/platform/temp_folder.h"

namespace game::test {
namespace {

/// A canvas whose every pixel depends on its place and on `seed`, with transparent corners.
KeptCanvas Canvas(int width, int height, int seed, int disk = 2) {
    // Pixels start empty and are appended row by row, so pixel (x, y) ends up at index y * width +
    // x.
    KeptCanvas c{width, height, {}, disk};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool corner = (x < 3 || x >= width - 3) && (y < 3 || y >= height - 3);
            // Red and green wrap at 256: x = 40 with seed 1 gives 281, stored as 25. Blue is the
            // seed itself, so canvases of one size whose seeds differ and stay below 256 can't be
            // equal, which the comparisons below rely on.
            c.pixels.push_back(corner ? eng::Color32{0, 0, 0, 0}
                                      : eng::Color32{static_cast<std::uint8_t>(x * 7 + seed),
                                                     static_cast<std::uint8_t>(y * 5 + seed * 3),
                                                     static_cast<std::uint8_t>(seed), 255});
        }
    return c;
}

// Hands the parts of a canvas to the store and passes its answer back, so that tests can assert
// refusals as well as saves.
bool Keep(KeptCars& store, int id, const KeptCanvas& c) { return store.Keep(id, c.width, c.height, c.pixels, c.disk); }

// Binary mode and stream-buffer iterators bring back each byte as it is, whitespace included. A
// file that can't be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are written out before the next store opens the file.
void WriteAll(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

int FilesIn(const std::filesystem::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(KeptCars, AFreshStoreOnTheSameFolderReadsEachCarAsKept) {
    TempFolder folder;
    // The two differ in size, seed and disk, with -1 among the disks, so a field lost or swapped
    // between the cars shows.
    const KeptCanvas three = Canvas(64, 40, 1, 4), five = Canvas(32, 20, 9, -1);
    {
        // This store is gone before the next one opens the folder, so what is read back can come
        // only from the files.
        KeptCars store(folder.path());
        ASSERT_TRUE(Keep(store, 3, three));
        ASSERT_TRUE(Keep(store, 5, five));
        EXPECT_EQ(store.Find(4), nullptr);
    }
    eng::LogCapture log;
    KeptCars again(folder.path());
    for (const auto& [id, want] : {std::pair{3, &three}, std::pair{5, &five}}) {
        const KeptCanvas* got = again.Find(id);
        ASSERT_NE(got, nullptr) << "car " << id;
        EXPECT_EQ(got->width, want->width);
        EXPECT_EQ(got->height, want->height);
        EXPECT_EQ(got->disk, want->disk);
        EXPECT_TRUE(got->pixels == want->pixels) << "car " << id << "'s pixels differ";
    }
    EXPECT_EQ(again.Find(4), nullptr);
    EXPECT_TRUE(log.at(eng::LogLevel::Warning).empty()) << "a car never kept is not a fault";
}

TEST(KeptCars, ASaveReplacesTheOldPictureAndLeavesOneRecordAndOnePicturePerCar) {
    TempFolder folder;
    KeptCars store(folder.path());
    for (int seed = 0; seed < 4; ++seed) ASSERT_TRUE(Keep(store, 2, Canvas(16, 16, seed)));
    // One record and one picture: the three earlier pictures must have been removed.
    EXPECT_EQ(FilesIn(folder.path()), 2);
    // The second argument is the number of the save, which goes up with each picture: four saves
    // end at 4.
    EXPECT_TRUE(std::filesystem::exists(store.PicturePath(2, 4)));
    KeptCars again(folder.path());
    ASSERT_NE(again.Find(2), nullptr);
    EXPECT_TRUE(again.Find(2)->pixels == Canvas(16, 16, 3).pixels);
}

TEST(KeptCars, DamagedMissingOrOversizedFilesGiveACleanCarAndALogLine) {
    const KeptCanvas kept = Canvas(24, 12, 5);
    using Damage = std::function<void(const KeptCars& store)>;
    // Each case saves car 1 once into a new folder, so its picture carries number 1.
    const auto picture = [](const KeptCars& s) { return s.PicturePath(1, 1); };
    const std::vector<std::pair<const char*, Damage>> cases = {
        {"truncated picture", [&](const KeptCars& s) {
             const std::string b = ReadAll(picture(s));
             WriteAll(picture(s), b.substr(0, b.size() / 2));
         }},
        {"one byte changed", [&](const KeptCars& s) {
             std::string b = ReadAll(picture(s));
             // Flips one bit in the middle and leaves the length alone, so a check of the file
             // size would not notice it.
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
             WriteAll(picture(s), b);
         }},
        {"missing picture", [&](const KeptCars& s) { std::filesystem::remove(picture(s)); }},
        {"oversized picture", [&](const KeptCars& s) {
             // One byte over the limit, the smallest size that must be refused.
             WriteAll(picture(s), std::string(KeptCars::kMaxPictureBytes + 1, 'x'));
         }},
        {"record not JSON", [](const KeptCars& s) { WriteAll(s.RecordPath(1), "{\"car\": 1, "); }},
        {"record truncated to nothing", [](const KeptCars& s) { WriteAll(s.RecordPath(1), ""); }},
        {"oversized record", [](const KeptCars& s) {
             WriteAll(s.RecordPath(1), std::string(KeptCars::kMaxRecordBytes + 1, ' '));
         }},
        {"record of another car", [](const KeptCars& s) {
             std::string r = ReadAll(s.RecordPath(1));
             // The pattern is 7 characters long and is replaced by as many. It needs the record
             // written without spaces: if it were not found, replace would throw and the test
             // would fail rather than pass on an undamaged file.
             r.replace(r.find("\"car\":1"), 7, "\"car\":2");
             WriteAll(s.RecordPath(1), r);
         }},
        {"record with another size", [](const KeptCars& s) {
             std::string r = ReadAll(s.RecordPath(1));
             // Still valid JSON, but it no longer agrees with the 24 x 12 picture it names.
             r.replace(r.find("\"width\":24"), 10, "\"width\":25");
             WriteAll(s.RecordPath(1), r);
         }},
        {"record larger than any canvas", [](const KeptCars& s) {
             std::string r = ReadAll(s.RecordPath(1));
             r.replace(r.find("\"width\":24"), 10, "\"width\":99999");
             WriteAll(s.RecordPath(1), r);
         }},
        {"record a folder", [](const KeptCars& s) {
             // The file has to go first, as a folder can't be created where a file stands. The
             // path then exists but can't be read as a record.
             std::filesystem::remove(s.RecordPath(1));
             std::filesystem::create_directory(s.RecordPath(1));
         }},
    };
    for (const auto& [name, damage] : cases) {
        // A new folder for each case, so that no damage carries over to the next.
        TempFolder folder;
        {
            KeptCars store(folder.path());
            ASSERT_TRUE(Keep(store, 1, kept));
            damage(store);
        }
        // Opened after the save and the damage, so the warning found below comes from reading.
        eng::LogCapture log;
        KeptCars again(folder.path());
        EXPECT_EQ(again.Find(1), nullptr) << name;
        EXPECT_TRUE(log.containsAt(eng::LogLevel::Warning, "car 1 starts clean")) << name;
        // The next save writes a whole new pair that reads back.
        if (!std::filesystem::is_directory(again.RecordPath(1))) {
            // Saved through the store that has just met the damage, then read by a third one, so
            // recovery is proved from the files and not from memory.
            ASSERT_TRUE(Keep(again, 1, kept)) << name;
            KeptCars third(folder.path());
            ASSERT_NE(third.Find(1), nullptr) << name;
            EXPECT_TRUE(third.Find(1)->pixels == kept.pixels) << name;
        }
    }
}

TEST(KeptCars, AStoreWithoutAFolderKeepsEachCanvasPixelForPixel) {
    // The braces matter: with parentheses this line would declare a function instead of a store.
    KeptCars store{std::filesystem::path()};
    KeptCanvas c = Canvas(40, 30, 5, 1);
    // Index 10 is x = 10 in the top row, outside the three-pixel corner, so it was opaque until
    // now. Clearing the colour of transparent pixels would change it.
    c.pixels[10] = {200, 100, 50, 0}; // a colour where nothing covers: kept as it is
    ASSERT_TRUE(Keep(store, 3, c));
    ASSERT_TRUE(Keep(store, 4, Canvas(20, 10, 9, 0)));
    EXPECT_TRUE(store.Has(3));
    EXPECT_FALSE(store.Has(5));
    for (const auto& [id, want] : {std::pair{3, c}, std::pair{4, Canvas(20, 10, 9, 0)}}) {
        const KeptCanvas* got = store.Find(id);
        ASSERT_NE(got, nullptr) << id;
        EXPECT_EQ(got->width, want.width);
        EXPECT_EQ(got->height, want.height);
        EXPECT_EQ(got->disk, want.disk);
        EXPECT_TRUE(got->pixels == want.pixels) << "car " << id;
    }
}

TEST(KeptCars, RefusesCanvasesOfBadIdsOrSizesAndForgettingStartsCarsClean) {
    TempFolder folder;
    KeptCars store(folder.path());
    const KeptCanvas c = Canvas(8, 8, 1);
    // Accepted ids run from 1 to kMaxCarID; these two calls try the nearest id beyond each end.
    EXPECT_FALSE(Keep(store, 0, c));
    EXPECT_FALSE(Keep(store, KeptCars::kMaxCarID + 1, c));
    EXPECT_FALSE(store.Keep(1, 8, 9, c.pixels, 0)) << "pixels that are not width x height";
    // Here the pixel count does equal width x height, so the limit on a side is the only reason
    // left to refuse.
    EXPECT_FALSE(store.Keep(1, KeptCars::kMaxSide + 1, 1, std::vector<eng::Color32>(KeptCars::kMaxSide + 1), 0));
    EXPECT_EQ(FilesIn(folder.path()), 0);

    ASSERT_TRUE(Keep(store, 1, c));
    ASSERT_TRUE(Keep(store, 2, c));
    ASSERT_TRUE(Keep(store, 3, c));
    store.Forget(2);
    EXPECT_EQ(store.Find(2), nullptr);
    EXPECT_NE(store.Find(1), nullptr);
    // The first store is still open, so a second one on the same folder shows what the files say.
    EXPECT_EQ(KeptCars(folder.path()).Find(2), nullptr) << "forgotten in the files too";
    store.ForgetAll();
    EXPECT_EQ(store.Find(1), nullptr);
    EXPECT_EQ(FilesIn(folder.path()), 0);
}

// The writer: keeps car 1 over and over with canvases of growing seeds, and reports each seed
// whose save returned through the pipe. Runs until killed.
[[noreturn]] void KeepForever(const std::filesystem::path& folder, int reportFd) {
    KeptCars store(folder);
    for (int seed = 1;; ++seed) {
        // The remainder keeps seeds below 200, within what the blue channel can hold, so
        // neighbouring saves differ. _exit skips the exit handlers the child inherited from the
        // test process, and the codes 3 and 4 tell a failed save from a failed report.
        if (!Keep(store, 1, Canvas(96, 64, seed % 200))) _exit(3);
        // Sent only after Keep has returned, so a reported seed is never ahead of the files.
        if (write(reportFd, &seed, sizeof seed) != sizeof seed) _exit(4);
    }
}

TEST(KeptCars, AWriterKilledDuringSavesLeavesTheLastCanvasOrTheOneBeingSaved) {
    TempFolder folder;
    // A fixed seed repeats the same series of delays on every run.
    std::mt19937 random(2027);
    std::uniform_int_distribution<int> waitMicros(0, 20000);
    // The rounds share one folder, so each writer also starts from whatever the previous kill left
    // behind.
    for (int round = 0; round < 120; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            KeepForever(folder.path(), fds[1]);
        }
        // The parent must drop its own write end, or the loop that drains the pipe after the kill
        // would wait for ever instead of meeting end of file.
        close(fds[1]);
        // The first save of the round is awaited (a blocking read, however slow the machine), then
        // the kill comes at a random moment of the saves that follow.
        int reported = 0, value = 0;
        ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child has been reaped no more reports can arrive, so draining the pipe
        // afterwards yields the last seed it sent.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A writer that left through _exit is not signalled, so a failed save or report stops the
        // test here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        while (read(fds[0], &value, sizeof value) == sizeof value) reported = value;
        close(fds[0]);

        eng::LogCapture log;
        KeptCars reader(folder.path());
        const KeptCanvas* got = reader.Find(1);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.at(eng::LogLevel::Warning).empty()) << "round " << round << ": " << log.at(eng::LogLevel::Warning).front();
        ASSERT_NE(got, nullptr) << "round " << round << ": no canvas after " << reported << " saves";
        // Every round's seeds start again at 1; the files hold the last reported canvas or the one
        // being saved when the kill came.
        bool match = false;
        // If 7 was the last report, the files may hold 7, or 8 when the kill fell between
        // finishing that save and reporting it.
        for (int seed : {reported, reported + 1})
            if (seed > 0 && got->pixels == Canvas(96, 64, seed % 200).pixels) {
                match = true;
                break;
            }
        ASSERT_TRUE(match) << "round " << round << ": the canvas is none of those saved";
        // At most the record, the picture it names, the next picture and a temporary file of each.
        EXPECT_LE(FilesIn(folder.path()), 5) << "old pictures or temporary files pile up";
    }
}

} // namespace
} // namespace game::test
