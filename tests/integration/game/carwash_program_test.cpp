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
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image_codec.h"
#include "engine/render/texture.h"
#include "game/cars/kept_cars.h"
#include "tests/support/dev_server_process.h"
#include "tests/support/program_run.h"
#include "tests/support/scoped_env.h"

using carwash::test::ScopedEnv;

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
    std::ofstream(dir / "list.json") << "[1, 2]";
    std::ofstream(dir / "cut.json") << "{\"hosts\": {";
    std::ofstream(dir / "period.json") << "{\"adTiming\": {\"scenarioFetchSeconds\": 0}}";
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {{dir / "missing.json", "is not a readable file"},
                 {dir, "is not a readable file"},
                 {"/dev/zero", "is not a readable file"},
                 {dir / "empty.json", "is empty"},
                 {dir / "large.json", "is larger than 1 MB"},
                 {dir / "list.json", "is not a usable configuration"},
                 {dir / "cut.json", "is not a usable configuration"},
                 {dir / "period.json", "periods must be whole seconds"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        EXPECT_EQ(RunProgram({"--headless", "--frames", "1", "--sdk-config=" + c.file.string()}, log), 2);
        EXPECT_NE(TextOf(log).find(c.reason), std::string::npos) << TextOf(log);
    }
    std::filesystem::remove_all(dir);
}

TEST(CarwashProgram, AStartWithoutAUsableAssetFolderFailsAndSaysWhatIsMissingAndWhereItLooked) {
    const std::filesystem::path dir = FreshRunFolder("no_assets"), log = dir / "run.log";
    std::filesystem::create_directories(dir / "empty");
    std::ofstream(dir / "file") << "not a folder";
    const struct {
        std::filesystem::path assets;
        const char* missing;
    } cases[] = {{dir / "missing", "no asset folder at "},
                 {dir / "file", " is not a folder"},
                 {dir / "empty", "holds no readable manifest.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assets.string());
        ScopedEnv assets("CARWASH_ASSETS", c.assets.string());
        EXPECT_EQ(RunProgram({"--headless", "--frames", "10"}, log), 1);
        const std::string text = TextOf(log);
        EXPECT_NE(text.find("carwash: the game cannot start: "), std::string::npos) << text;
        EXPECT_NE(text.find(c.missing), std::string::npos) << text;
        EXPECT_NE(text.find(c.assets.string()), std::string::npos) << text;
        EXPECT_NE(text.find("from CARWASH_ASSETS"), std::string::npos) << text;
    }
    // A folder the program may not read (as an ordinary user: permissions do not bind the superuser).
    const std::filesystem::path locked = dir / "locked";
    std::filesystem::create_directories(locked);
    std::ofstream(locked / "manifest.json") << "{}";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    ScopedEnv assets("CARWASH_ASSETS", locked.string());
    const bool root = ::geteuid() == 0;
    if (!root || std::filesystem::exists("/usr/bin/setpriv")) {
        std::vector<std::string> args = {"--headless", "--frames", "10"};
        if (root) args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", CARWASH_PROGRAM});
        const auto run = carwash::test::RunProgram(root ? "/usr/bin/setpriv" : CARWASH_PROGRAM, args, log);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.log.find("the asset folder " + locked.string() + " cannot be read"), std::string::npos) << run.log;
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
}

/// The colour of one pixel of a screenshot (black when it cannot be read).
eng::Color32 PixelOf(const std::filesystem::path& shot, int x, int y) {
    std::ifstream png(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    eng::Texture picture;
    if (bytes.empty() || !picture.loadImage(bytes) || x >= picture.width() || y >= picture.height()) return {};
    return picture.pixel(x, y);
}

/// The packaged files with one of them damaged: each start shows the menu with its Play button.
TEST(CarwashProgram, ADamagedPackagedCatalogueOrServiceConfigurationStillShowsTheMenu) {
    const char* packaged = std::getenv("CARWASH_ASSETS");
    ASSERT_NE(packaged, nullptr);
    const std::filesystem::path dir = FreshRunFolder("damaged"), assets = dir / "assets";
    std::filesystem::copy(packaged, assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path config = assets / "Zanu/Setting/zanu_config.json", cars = assets / "Data/cars.json";
    const std::string goodConfig = TextOf(config), goodCars = TextOf(cars);
    std::string badId = goodCars;
    badId.replace(badId.find("\"id\": 1"), 8, "\"id\": \"x\"");
    std::string wrongType = goodConfig;
    wrongType.replace(wrongType.find("\"adTiming\""), 10, "\"adTiming\": \"often\", \"old\"");
    std::string noPeriod = goodConfig;
    noPeriod.replace(noPeriod.find("\"scenarioFetchSeconds\""), 22, "\"scenarioFetchSeconds\": 0, \"old\"");
    const struct {
        const char* name;
        std::filesystem::path file;
        std::string text; ///< "/" makes the file a folder
        const char* logged;
    } cases[] = {
        {"one byte", config, "{", "the game plays without ads and panels"},
        {"cut short", config, goodConfig.substr(0, goodConfig.size() / 2), "the game plays without ads and panels"},
        {"a list", config, "[]", "the game plays without ads and panels"},
        {"wrong type", config, wrongType, "the game plays without ads and panels"},
        {"period 0", config, noPeriod, "the game plays without ads and panels"},
        {"a car of a bad id", cars, badId, "the catalogue built into the program is used"},
        {"cut short", cars, goodCars.substr(0, goodCars.size() / 2), "the catalogue built into the program is used"},
        {"empty", cars, "", "the catalogue built into the program is used"},
        {"binary", cars, std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), "the catalogue built into the program is used"},
        {"a folder", cars, "/", "the catalogue built into the program is used"},
        {"60 MB", cars, "[" + std::string(60 * 1024 * 1024, ' ') + "]", "the catalogue built into the program is used"},
        {"an empty list", cars, "[]", "the catalogue built into the program is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename().string() + ": " + c.name);
        std::filesystem::remove_all(c.file);
        if (c.text == "/") std::filesystem::create_directory(c.file);
        else std::ofstream(c.file, std::ios::binary) << c.text;
        std::filesystem::remove_all(dir / "data");
        const std::filesystem::path shot = dir / "menu.png", log = dir / "run.log";
        std::filesystem::remove(shot);
        ScopedEnv env("CARWASH_ASSETS", assets.string());
        EXPECT_EQ(RunProgram({"--headless", "--frames", "400", "--screenshot", shot.string(),
                              "--services=http://127.0.0.1:9"},
                             log),
                  0);
        const std::string text = TextOf(log);
        EXPECT_NE(text.find(c.logged), std::string::npos) << text;
        EXPECT_NE(text.find("level Levels/Menu"), std::string::npos) << text;
        // The Play button, green, in the middle of the upper half (rows count from the bottom).
        const eng::Color32 play = PixelOf(shot, 585, 720 - 205);
        EXPECT_TRUE(play.g > play.r + 80 && play.g > play.b) << int(play.r) << "," << int(play.g) << "," << int(play.b);
        std::filesystem::remove_all(c.file);
        std::ofstream(c.file, std::ios::binary) << (c.file == config ? goodConfig : goodCars);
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
    const std::filesystem::path shots = dir / "pictures" / "first"; // not there yet: the program makes it
    ASSERT_EQ(RunProgram({"--headless", "--script", script, "--frames", "860", "--shots=" + shots.string(),
                          "--services=http://127.0.0.1:9"},
                         log),
              0);
    const std::filesystem::path shot = shots / "play_02_introduction.png";

    const std::string text = TextOf(log);
    const auto menu = text.find("level Levels/Menu"), intro = text.find("level Levels/Introduction");
    ASSERT_NE(menu, std::string::npos) << text;
    ASSERT_NE(intro, std::string::npos) << text;
    EXPECT_LT(menu, intro);
    EXPECT_TRUE(std::filesystem::exists(shots / "play_01_menu.png"));
    EXPECT_TRUE(std::filesystem::exists(shots / "play_contact_strip.png"));
    EXPECT_NE(text.find(shots.string() + "/play_contact_strip.png"), std::string::npos) << text;
    EXPECT_GT(ColoursOf(shot), 50u); // a drawn scene, not a cleared or covered screen
    std::filesystem::remove_all(dir);
}

/// The lines of a text file.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string BytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The play-through up to the automatic wash (the start-up fades, the menu, the car choice, the
// introduction, washing with three tools: their dirt and foam change the car's canvas rows
// every frame), every frame drawn, once redrawing only what changed and once whole:
// every frame's picture and every kept level picture are the same.
TEST(CarwashProgram, RedrawingOnlyWhatChangedGivesTheFullRedrawsPictures) {
    const char* source = std::getenv("CARWASH_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path dir = FreshRunFolder("redraw");
    const std::string script = std::string(source) + "/content/game/play_through.script";
    struct Run {
        std::string mode;
        carwash::test::ProgramRun result;
    } runs[] = {{"full", {}}, {"changed", {}}};
    std::vector<std::thread> threads;
    for (Run& run : runs) {
        // Real-time scripted runs: both at once, each with a first-start data folder of its own.
        const std::filesystem::path own = dir / run.mode;
        std::filesystem::create_directories(own / "data");
        threads.emplace_back([&run, own, script] {
            run.result = carwash::test::RunProgram(
                CARWASH_PROGRAM,
                {"--headless", "--script", script, "--frames", "3060", "--services=http://127.0.0.1:9",
                 "--redraw=" + run.mode, "--frame-hashes=" + (own / "hashes.txt").string(),
                 "--shots=" + (own / "shots").string()},
                own / "run.log", {"CARWASH_DATA_DIR=" + (own / "data").string()});
        });
    }
    for (std::thread& t : threads) t.join();
    for (const Run& run : runs) ASSERT_EQ(run.result.exitCode, 0) << run.mode << ":\n" << run.result.log;

    const std::vector<std::string> full = LinesOf(dir / "full" / "hashes.txt");
    const std::vector<std::string> changed = LinesOf(dir / "changed" / "hashes.txt");
    ASSERT_EQ(full.size(), 3060u);
    ASSERT_EQ(changed.size(), full.size());
    const auto differ = std::mismatch(full.begin(), full.end(), changed.begin());
    EXPECT_TRUE(differ.first == full.end()) << "first different frame: " << *differ.first << " vs " << *differ.second;
    // The changed run did redraw less than every pixel (the log says how much).
    EXPECT_NE(runs[1].result.log.find("software redraw (changed)"), std::string::npos) << runs[1].result.log;
    EXPECT_EQ(runs[1].result.log.find("100% of the pixels"), std::string::npos) << runs[1].result.log;

    std::set<std::string> shots;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "full" / "shots")) {
        const std::string name = entry.path().filename().string();
        shots.insert(name);
        EXPECT_EQ(BytesOf(entry.path()), BytesOf(dir / "changed" / "shots" / name)) << name;
    }
    EXPECT_GE(shots.size(), 2u);
    std::filesystem::remove_all(dir);
}

/// Screenshot pixels of exactly this colour.
int PixelsOf(const std::filesystem::path& shot, eng::Color32 colour) {
    std::ifstream png(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    const auto picture = eng::ImageCodec::decode(bytes);
    if (!picture) return -1;
    int n = 0;
    for (const eng::Color32 c : picture->pixels) n += c.r == colour.r && c.g == colour.g && c.b == colour.b;
    return n;
}

// A car kept in the data folder by an earlier run shows in the next run's menu; a damaged one
// gives the clean car and a log line. The menu of a first start shows car 1.
TEST(CarwashProgram, ANewRunsMenuShowsTheCarAsKeptOrCleanWhenItsPictureIsDamaged) {
    const char* assets = std::getenv("CARWASH_ASSETS");
    ASSERT_NE(assets, nullptr);
    std::ifstream backFile(std::filesystem::path(assets) / "Images/Cars/v_1/v_back1.bytes", std::ios::binary);
    const std::vector<std::uint8_t> backBytes((std::istreambuf_iterator<char>(backFile)), std::istreambuf_iterator<char>());
    const auto back = eng::ImageCodec::decode(backBytes);
    ASSERT_TRUE(back) << "no body image of car 1";
    const eng::Color32 magenta{255, 0, 255, 255};
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "whole");
        const std::filesystem::path dir = FreshRunFolder(damaged ? "kept_damaged" : "kept");
        {
            game::KeptCars earlierRun(dir / "data" / "cars");
            ASSERT_TRUE(earlierRun.Keep(1, back->width, back->height,
                                        std::vector<eng::Color32>(back->pixels.size(), magenta), -1));
            if (damaged) std::filesystem::resize_file(earlierRun.PicturePath(1, 1), 100);
        }
        const std::filesystem::path shot = dir / "menu.png", log = dir / "run.log";
        ASSERT_EQ(RunProgram({"--headless", "--frames", "400", "--screenshot", shot.string(),
                              "--services=http://127.0.0.1:9"},
                             log),
                  0);
        const int shown = PixelsOf(shot, magenta);
        const bool logged = TextOf(log).find("car 1 starts clean") != std::string::npos;
        if (damaged) {
            EXPECT_EQ(shown, 0);
            EXPECT_TRUE(logged) << TextOf(log);
        } else {
            // The canvas is 0.8 units or more wide on a 2-unit-high 720-pixel screen.
            EXPECT_GT(shown, 20000) << "the kept canvas is not on the menu's car";
            EXPECT_FALSE(logged);
        }
        std::filesystem::remove_all(dir);
    }
}

} // namespace

