// carwash-devserver: the local stand-in of the maker's HTTP services (see README.md).
#include "engine/core/log.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/devserver_options.h"
#include "tools/devserver/scenario_book.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

// Falls back to the working directory when the link cannot be read. The default scenario and asset
// paths start here, so they normally do not depend on where the server was launched from.
std::filesystem::path binaryDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// Set by the detached stdin reader and polled by the main loop, hence atomic. It has static
// storage because that thread can outlive main's locals.
std::atomic<bool> g_stdinClosed{false};

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = devserver::parseDevServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "carwash-devserver: " << error << "\n" << devserver::devServerUsage();
        return 2;
    }
    if (options->help) {
        std::cout << devserver::devServerUsage();
        return 0;
    }
    if (options->quiet) eng::Log::setPrintLevel(eng::LogLevel::Warning);

    // Signals are taken by the main loop below, never by a server thread.
    sigset_t stopSignals;
    // The mask is set before any thread is started here, because new threads inherit it. A thread
    // started earlier could take SIGTERM with its default action and end the process without the
    // orderly stop.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that hangs up mid-reply then makes the write fail with EPIPE instead of killing the
    // server.
    signal(SIGPIPE, SIG_IGN);

    const auto dir = binaryDir();
    // The ".." is resolved on the text alone: a binary in /w/build/bin gives
    // /w/build/devserver/scenario.json.
    const std::string scenarioFile =
        options->scenarioFile.empty() ? (dir / ".." / "devserver" / "scenario.json").lexically_normal().string()
                                      : options->scenarioFile;
    const std::string assetsDir =
        options->assetsDir.empty() ? (dir / ".." / "assets").lexically_normal().string() : options->assetsDir;

    devserver::ScenarioBook scenario;
    if (!scenario.loadFile(scenarioFile, error)) {
        std::cerr << "carwash-devserver: " << error << "\n";
        return 2;
    }
    devserver::ConnectionLimits limits;
    limits.headerTime = std::chrono::milliseconds(options->headerTimeoutMs);
    limits.maxConnections = static_cast<std::size_t>(options->maxConnections);
    // The cast comes before the multiplication so the product is computed in size_t; 64 KB becomes
    // 65536 bytes.
    limits.maxBodyBytesHeld = static_cast<std::size_t>(options->bodyBudgetKb) * 1024;
    devserver::DevServer server(scenario, assetsDir, options->quiet, limits);
    for (const auto& fault : options->faults) server.faults().add(fault);
    const int port = server.bind(options->port);
    if (port <= 0) {
        std::cerr << "carwash-devserver: cannot listen on 127.0.0.1:" << options->port << "\n";
        return 1;
    }
    // Shows the port that bind returned, not the requested one. std::endl flushes, so a parent
    // reading through a pipe sees the line at once.
    std::cout << "listening on 127.0.0.1:" << port << std::endl;
    eng::Log::info("devserver: scenario ", scenarioFile, ", assets ", assetsDir);

    std::thread listener([&server] { server.run(); });
    // The server's stop only ends a loop that already runs: wait for it before any stop can come.
    if (!server.waitUntilServing(std::chrono::seconds(10))) {
        std::cerr << "carwash-devserver: the listener did not start\n";
        // Leaves without running destructors: destroying the still joinable listener would call
        // std::terminate, and joining it could wait forever.
        std::_Exit(1);
    }
    if (options->exitOnStdinEof) {
        // Detached: it may stay blocked in read until the process ends.
        std::thread([] {
            char buffer[256];
            while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {}
            g_stdinClosed = true;
        }).detach();
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options->maxSeconds);
    const timespec tick{0, 100 * 1000 * 1000};
    const char* reason = "";
    for (;;) {
        // Doubles as the loop's sleep: it returns the signal number, or -1 after 100 ms without
        // one, so the two checks below run about ten times a second.
        if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) {
            reason = "signal";
            break;
        }
        if (g_stdinClosed) {
            reason = "stdin closed";
            break;
        }
        // With maxSeconds at 0 the deadline has already passed, so the first test is what makes 0
        // mean no limit.
        if (options->maxSeconds > 0 && std::chrono::steady_clock::now() >= deadline) {
            reason = "--max-seconds reached";
            break;
        }
    }
    eng::Log::info("devserver: stopping (", reason, ")");
    server.stop();
    // The listener uses server by reference, so it has to finish before main's locals are
    // destroyed.
    listener.join();
    return 0;
}
