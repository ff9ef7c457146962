// The carwash program run headless with a touch script: the walkthrough
// reaches the street and the screenshot shows a drawn screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/support/dev_server_process.h"
#include "tests/support/program_run.h"

namespace {

/// Runs the program with `args`, stderr and stdout into `logFile`; its exit code (-1 when it did not run).
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& logFile) {
    return carwash::test::RunProgram(CARWASH_PROGRAM, args, logFile).exitCode;
}

/// A folder of the test's own under the temporary folder, with a first-start data folder.
std::filesystem::path FreshRunFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("carwash_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("CARWASH_DATA_DIR", (dir / "data").c_str(), 1);
    return dir;
}

/// The loudness (root mean square) of each 1/60 s of a raw 16-bit stereo 44100 Hz recording.
std::vector<double> LoudnessPerFrame(const std::filesystem::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t perFrame = 735 * 2;
    std::vector<double> out;
    for (std::size_t at = 0; (at + perFrame) * 2 <= bytes.size(); at += perFrame) {
        double sum = 0;
        for (std::size_t i = 0; i < perFrame; ++i) {
            std::int16_t v;
            std::copy_n(bytes.data() + (at + i) * 2, 2, reinterpret_cast<char*>(&v));
            sum += double(v) * v;
        }
        out.push_back(std::sqrt(sum / perFrame));
    }
    return out;
}

double MeanOf(const std::vector<double>& v, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += v.at(i);
    return sum / double(to - from);
}

double MaxOf(const std::vector<double>& v, std::size_t from, std::size_t to) {
    return *std::max_element(v.begin() + std::ptrdiff_t(from), v.begin() + std::ptrdiff_t(to));
}

TEST(CarwashProgram, HeadlessRunSoundsTheMenuMusicAndATapRaisesIt) {
    const std::filesystem::path dir = FreshRunFolder("sound");
    const std::filesystem::path script = dir / "tap.script", sound = dir / "sound.raw", log = dir / "run.log";
    // The menu's Play button, once the car has driven in and the panel has slid in.
    std::ofstream(script) << "300 tap 50% 71%\n";
    ASSERT_EQ(RunProgram({"--headless", "--script", script.string(), "--frames", "330",
                          "--audio-out=" + sound.string(), "--services=http://127.0.0.1:9"},
                         log),
              0);
    const std::vector<double> loudness = LoudnessPerFrame(sound);
    ASSERT_GE(loudness.size(), 325u);
    // The tune's loudest moments of the second before the tap, against the tap's click over it.
    EXPECT_GT(MeanOf(loudness, 240, 300), 300) << "the menu is silent";
    EXPECT_GT(MaxOf(loudness, 300, 312), 1.3 * MaxOf(loudness, 240, 300)) << "the tap is not heard";
    std::filesystem::remove_all(dir);
}

TEST(CarwashProgram, MediaDemoSounds) {
    const std::filesystem::path dir = FreshRunFolder("media");
    const std::filesystem::path sound = dir / "sound.raw", log = dir / "run.log";
    ASSERT_EQ(RunProgram({"--headless", "--demo=media", "--frames", "60", "--audio-out=" + sound.string()}, log), 0);
    const std::vector<double> loudness = LoudnessPerFrame(sound);
    ASSERT_GE(loudness.size(), 59u);
    EXPECT_GT(MeanOf(loudness, 10, 59), 100);
    std::filesystem::remove_all(dir);
}

/// How many colours a screenshot shows (sampled every 8 pixels), 0 when it cannot be read.
std::size_t ColoursOf(const std::filesystem::path& shot) {
    std::ifstream png(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    eng::Texture picture;
    if (bytes.empty() || !picture.loadImage(bytes)) return 0;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8) {
            const eng::Color32 c = picture.pixel(x, y);
            colours.insert((std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b));
        }
    return colours.size();
}

std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The README's headless demo, as a new user runs it: every first start shows the menu,
// however fast the machine steps its frames ahead of the services' answers (here slowed
// down: the scenario's start-up answer takes 0.4 s, twice what 600 unwaited frames take).
TEST(CarwashProgram, TenFirstHeadlessRunsAllShowTheMenu) {
    carwash::test::DevServerProcess server;
    ASSERT_TRUE(server.started()) << server.startError();
    carwash::test::DevServerFault slowStart;
    slowStart.endpoint = "/api/init";
    slowStart.delayMs = 400;
    ASSERT_TRUE(server.setFault(slowStart));
    for (int run = 0; run < 10; ++run) {
        const std::filesystem::path dir = FreshRunFolder("first_run");
        const std::filesystem::path shot = dir / "demo.png", log = dir / "run.log";
        ASSERT_EQ(RunProgram({"--headless", "--frames", "600", "--screenshot", shot.string(),
                              "--services=" + server.baseUrl()},
                             log),
                  0);
        EXPECT_NE(TextOf(log).find("level Levels/Menu"), std::string::npos) << "run " << run << ":\n" << TextOf(log);
        EXPECT_GT(ColoursOf(shot), 50u) << "run " << run << " shows a blank screen";
        std::filesystem::remove_all(dir);
    }
}

TEST(CarwashProgram, TheStartShowsTheGamesOwnPictureWithinAFewFrames) {
    // Frame 18 is 0.3 s in: the service layer is still starting, and the screen already shows the
    // game (its sky and town), not black.
    const std::filesystem::path dir = FreshRunFolder("first_picture");
    const std::filesystem::path shot = dir / "start.png", log = dir / "run.log";
    ASSERT_EQ(RunProgram({"--headless", "--frames", "18", "--screenshot", shot.string(), "--services=http://127.0.0.1:9"},
                         log),
              0);
    EXPECT_GT(ColoursOf(shot), 50u) << TextOf(log);
    std::filesystem::remove_all(dir);
}

TEST(CarwashProgram, AQuitBeforeTheLastFrameStillWritesTheScreenshot) {
    const std::filesystem::path dir = FreshRunFolder("quit");
    const std::filesystem::path script = dir / "quit.script", shot = dir / "menu.png", log = dir / "run.log";
    std::ofstream(script) << "120 quit\n";
    ASSERT_EQ(RunProgram({"--headless", "--script", script.string(), "--frames", "600", "--screenshot",
                          shot.string(), "--services=http://127.0.0.1:9"},
                         log),
              0);
    EXPECT_GT(ColoursOf(shot), 50u) << TextOf(log);
    std::filesystem::remove_all(dir);
}

TEST(CarwashProgram, AnSdkConfigurationThatCannotBeReadStopsTheProgramWithItsReason) {
    const std::filesystem::path dir = FreshRunFolder("sdk_config"), log = dir / "run.log";
    std::ofstream(dir / "empty.json");
    std::ofstream(dir / "large.json") << std::string(1024 * 1024 + 1, ' ');
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {{dir / "missing.json", "is not a readable file"},
                 {dir, "is not a readable file"},
                 {"/dev/zero", "is not a readable file"},
                 {dir / "empty.json", "is empty"},
                 {dir / "large.json", "is larger than 1 MB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        EXPECT_EQ(RunProgram({"--headless", "--frames", "1", "--sdk-config=" + c.file.string()}, log), 2);
        EXPECT_NE(TextOf(log).find(c.reason), std::string::npos) << TextOf(log);
    }
    std::filesystem::remove_all(dir);
}

TEST(CarwashProgram, AnInputScriptThatIsNotARegularFileStopsTheProgramWithItsReason) {
    const std::filesystem::path dir = FreshRunFolder("script_file"), log = dir / "run.log";
    const std::filesystem::path fifo = dir / "touches.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {{fifo, "is not a regular file"},
                 {"/dev/zero", "is not a regular file"},
                 {dir, "is a folder"},
                 {dir / "missing.script", "cannot be read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // Nothing writes to the pipe: a program that opened it would wait for ever.
        EXPECT_EQ(RunProgram({"--headless", "--frames", "1", "--script", c.file.string()}, log), 2);
        EXPECT_NE(TextOf(log).find(c.reason), std::string::npos) << TextOf(log);
    }
    std::filesystem::remove_all(dir);
}

TEST(CarwashProgram, HeadlessPlayThroughChoosesACarAndKeepsAPictureOfEachLevel) {
    const char* source = std::getenv("CARWASH_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("carwash_program_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A first start, every time: settings in a folder of the test's own (the child inherits it).
    ::setenv("CARWASH_DATA_DIR", (dir / "data").c_str(), 1);
    const std::filesystem::path log = dir / "run.log";
    const std::string script = std::string(source) + "/content/game/play_through.script";
    // The script's first part: the menu, the next car, touching it; the introduction begins.
    ASSERT_EQ(RunProgram({"--headless", "--script", script, "--frames", "860", "--shots=" + dir.string(),
                          "--services=http://127.0.0.1:9"},
                         log),
              0);
    const std::filesystem::path shot = dir / "play_02_introduction.png";

    const std::string text = TextOf(log);
    const auto menu = text.find("level Levels/Menu"), intro = text.find("level Levels/Introduction");
    ASSERT_NE(menu, std::string::npos) << text;
    ASSERT_NE(intro, std::string::npos) << text;
    EXPECT_LT(menu, intro);
    EXPECT_TRUE(std::filesystem::exists(dir / "play_01_menu.png"));
    EXPECT_NE(text.find(dir.string() + "/play_contact_strip.png"), std::string::npos) << text;
    EXPECT_GT(ColoursOf(shot), 50u); // a drawn scene, not a cleared or covered screen
    std::filesystem::remove_all(dir);
}

} // namespace
