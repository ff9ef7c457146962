// The carwash program run headless with a touch script: the walkthrough
// reaches the street and the screenshot shows a drawn screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"

extern char** environ;

namespace {

/// Runs the program with `args`, stderr and stdout into `logFile`; its exit code (-1 when it did not run).
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& logFile) {
    std::vector<char*> argv;
    std::string program = CARWASH_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CarwashProgram, HeadlessScriptReachesTheStreetAndTheScreenshotShowsIt) {
    const char* source = std::getenv("CARWASH_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("carwash_program_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A first start, every time: settings in a folder of the test's own (the child inherits it).
    ::setenv("CARWASH_DATA_DIR", (dir / "data").c_str(), 1);
    const std::filesystem::path shot = dir / "street.png", log = dir / "run.log";
    const std::string script = std::string(source) + "/content/game/demo_walkthrough.script";
    ASSERT_EQ(RunProgram({"--headless", "--script", script, "--frames", "300", "--screenshot", shot.string(),
                          "--services=http://127.0.0.1:9"},
                         log),
              0);

    std::ifstream logIn(log);
    const std::string text((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    const auto menu = text.find("level Levels/Menu"), street = text.find("level Levels/Street");
    ASSERT_NE(menu, std::string::npos) << text;
    ASSERT_NE(street, std::string::npos) << text;
    EXPECT_LT(menu, street);

    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png.good());
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    eng::Texture picture;
    ASSERT_TRUE(picture.loadImage(bytes));
    EXPECT_EQ(picture.width(), 1280);
    EXPECT_EQ(picture.height(), 720);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); y += 8)
        for (int x = 0; x < picture.width(); x += 8) {
            const eng::Color32 c = picture.pixel(x, y);
            colours.insert((std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | std::uint32_t(c.b));
        }
    EXPECT_GT(colours.size(), 50u); // a drawn scene, not a cleared or covered screen
    std::filesystem::remove_all(dir);
}

} // namespace
