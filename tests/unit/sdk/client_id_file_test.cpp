// The client id file under kills and a full disk: a first start leaves no file or a whole id,
// never an empty or half-written one, and an id once reported is the one kept.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "plugins/zanu/zanu_plugin_vari_dar.h"

namespace {

// The process id in the name keeps two runs at the same time apart. The folder is emptied first
// because an earlier process may have had the same id and left files behind.
std::filesystem::path FreshFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ContentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A whole id is 32 lowercase hex digits and a newline, 33 bytes. The last byte is known to be a
// newline by the second line, so the search finds index 32 only when everything before it is a
// digit; a stray character at index 5 would give 5.
bool IsWholeId(const std::string& text) {
    if (text.size() != 33 || text.back() != '\n') return false;
    return text.find_first_not_of("0123456789abcdef") == 32;
}

} // namespace

TEST(ClientIdFile, FirstStartsKilledAtRandomLeaveNoFileOrAWholeId) {
    const auto dir = FreshFolder("carwash_client_id_kill_");
    const auto file = dir / "zanu_client_id";
    // The fixed seed repeats the same waits in each run, though where the kill lands still depends
    // on scheduling.
    std::mt19937 random(2027);
    std::uniform_int_distribution<int> waitMicros(0, 3000);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove(file);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            const std::string id = zanu::ZanuPluginVariDar::LoadOrCreateClientId(file);
            // So few bytes go into a pipe in one piece, so the parent reads the whole id or
            // nothing.
            if (::write(fds[1], id.data(), id.size()) != static_cast<ssize_t>(id.size())) ::_exit(4);
            ::_exit(0);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicros(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        char reported[32];
        // The parent has closed its own write end, so a child killed before writing gives end of
        // file here instead of a read that blocks for ever.
        const bool idReported = ::read(fds[0], reported, sizeof reported) == sizeof reported;
        ::close(fds[0]);

        if (!std::filesystem::exists(file)) {
            EXPECT_FALSE(idReported) << "the id was handed out but not kept";
            continue;
        }
        const std::string text = ContentOf(file);
        ASSERT_TRUE(IsWholeId(text)) << "'" << text << "'";
        if (idReported) {
            EXPECT_EQ(text.substr(0, 32), std::string(reported, 32));
        }
        // A later start must return the kept id, without the newline, and not make a new one.
        EXPECT_EQ(zanu::ZanuPluginVariDar::LoadOrCreateClientId(file), text.substr(0, 32));
    }
    std::filesystem::remove_all(dir);
}

TEST(ClientIdFile, AFullDiskLeavesNoEmptyIdFile) {
    const auto dir = FreshFolder("carwash_client_id_full_");
    const auto file = dir / "zanu_client_id";
    // The limit is set in a child because it holds for a whole process and would stop the test
    // runner's own file output.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No byte may be written: what a full disk does to the write.
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the
        // child.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        const std::string id = zanu::ZanuPluginVariDar::LoadOrCreateClientId(file);
        ::_exit(id.size() == 32 ? 0 : 5);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0); // the session still gets an id
    EXPECT_FALSE(std::filesystem::exists(file)) << "'" << ContentOf(file) << "'";
    std::filesystem::remove_all(dir);
}
