// The carwash program against services that misbehave: one that accepts every
// connection and never answers, and one that answers with a body that never
// ends. Either way the start-up gives up on the init, then on the reserve, and
// the child sees the menu within 10 s of game time (600 frames of a scripted
// headless run, which keeps at least real time); the endless body is cut off,
// so the program's memory stays flat.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_run.h"

namespace {

/// A loopback server whose every route misbehaves in one way; it records the paths asked for.
class MisbehavingServer {
public:
    enum class Mode { NeverAnswers, EndlessBody };

    explicit MisbehavingServer(Mode mode) {
        auto handler = [this, mode](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                paths_.push_back(req.path);
            }
            if (mode == Mode::NeverAnswers) {
                std::unique_lock lock(mutex_);
                released_.wait(lock, [this] { return release_.load(); });
                return;
            }
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, '{');
                // A safety stop, so that a client without a cap cannot eat the machine.
                if (release_ || written_ > kSafetyBytes || !sink.write(chunk.data(), chunk.size())) return false;
                written_ += chunk.size();
                return true;
            });
        };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only ends a loop that already runs; a test that ends quickly must not stop it earlier.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~MisbehavingServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    static constexpr std::size_t kSafetyBytes = 256u * 1024u * 1024u;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::atomic<bool> release_{false};
    std::atomic<std::size_t> written_{0};
    std::vector<std::string> paths_;
};

using carwash::test::ProgramRun;

ProgramRun RunProgram(const std::vector<std::string>& args, const std::filesystem::path& logFile) {
    return carwash::test::RunProgram(CARWASH_PROGRAM, args, logFile);
}

} // namespace

TEST(MisbehavingServices, TheMenuComesWithinTenSecondsAndMemoryStaysFlat) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("carwash_misbehave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("CARWASH_DATA_DIR", (dir / "data").c_str(), 1);
    const std::filesystem::path script = dir / "idle.script";
    std::ofstream(script) << "# no touches: the run only waits\n";

    long quietRunKiB = 0; // the run against the server that sends nothing: the program's own footprint
    for (auto mode : {MisbehavingServer::Mode::NeverAnswers, MisbehavingServer::Mode::EndlessBody}) {
        const bool endless = mode == MisbehavingServer::Mode::EndlessBody;
        SCOPED_TRACE(endless ? "endless body" : "never answers");
        MisbehavingServer server(mode);
        const ProgramRun run = RunProgram({"--headless", "--script", script.string(), "--frames", "600",
                                           "--services=" + server.baseUrl()},
                                          dir / "run.log");
        EXPECT_EQ(run.exitCode, 0) << run.log;
        EXPECT_NE(run.log.find("level Levels/Menu"), std::string::npos) << run.log;
        // The init was given up for the reserve (the account of the packaged configuration).
        const std::vector<std::string> paths = server.paths();
        const auto init = std::find(paths.begin(), paths.end(), "/api/init");
        const auto reserve = std::find_if(paths.begin(), paths.end(),
                                          [](const std::string& p) { return p.rfind("/stat/init/", 0) == 0; });
        EXPECT_TRUE(init != paths.end() && reserve != paths.end() && init < reserve) << run.log;
        if (!endless) {
            quietRunKiB = run.maxResidentKiB;
            continue;
        }
        // Replies are cut off at a few hundred kB: the endless body adds next to nothing, where an
        // unbounded client would hold hundreds of MB.
        EXPECT_LT(run.maxResidentKiB, quietRunKiB + 32 * 1024) << run.maxResidentKiB << " vs " << quietRunKiB << " KiB";
    }
    std::filesystem::remove_all(dir);
}
