/*
 * Starts the server binary as a child process with pipes on its stdin and stdout, learns the port
 * from the first line it prints, then uses HTTP calls to its /_admin routes to read the request
 * record and to set faults and the scenario. The constructor runs start(); a failure there is not
 * thrown but kept in startError_, with port_ at -1, so started() is false and the admin calls
 * return empty results or false without using the network. pid_ is positive only while there is a
 * child still to be reaped, and exitStatus_ keeps the result after that.
 */
#include "tests/support/dev_server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>

extern char** environ;

#ifndef CARWASH_DEVSERVER_BINARY
#error "CARWASH_DEVSERVER_BINARY must name the built carwash-devserver"
#endif

namespace carwash::test {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopGrace = std::chrono::seconds(5);

// Turns [["id","a"],["id","b"]] into two pairs, keeping order and repeated keys. Entries that are
// not exactly two strings are skipped, and anything but an array gives an empty list.
TextPairs pairsFrom(const nlohmann::json& node) {
    TextPairs out;
    if (!node.is_array()) return out;
    for (const auto& item : node)
        if (item.is_array() && item.size() == 2 && item[0].is_string() && item[1].is_string())
            out.emplace_back(item[0].get<std::string>(), item[1].get<std::string>());
    return out;
}

// The first match wins when a key repeats. An absent key and a key with an empty value both give
// "".
std::string firstOf(const TextPairs& pairs, const std::string& key, bool ignoreCase) {
    for (const auto& [k, v] : pairs) {
        const bool same = ignoreCase ? strcasecmp(k.c_str(), key.c_str()) == 0 : k == key;
        if (same) return v;
    }
    return {};
}

// Percent-encodes the text byte by byte, leaving '/' and '*' readable because path patterns such
// as "/api/ET*" use them. The loop variable is unsigned since isalnum is undefined for negative
// values and a signed one would spoil the index from c >> 4. For example '=' is 0x3D, so its
// halves 3 and 13 give "%3D".
std::string encodeQueryValue(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Reads the first line from fd, waiting at most until the deadline.
std::optional<std::string> readLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    while (true) {
        // The remaining time is worked out anew on each pass, so slow bytes and interrupted calls
        // share one deadline instead of each getting a full timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // End of file before a newline counts as failure, and the partial line is dropped.
        if (n <= 0) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

} // namespace

std::string DevServerRequest::header(const std::string& name) const { return firstOf(headers, name, true); }
std::string DevServerRequest::field(const std::string& key) const { return firstOf(form, key, false); }

DevServerProcess::DevServerProcess() : DevServerProcess(Options{}) {}

DevServerProcess::DevServerProcess(Options options) { start(options); }

DevServerProcess::~DevServerProcess() { stop(); }

std::string DevServerProcess::binaryPath() { return CARWASH_DEVSERVER_BINARY; }

std::string DevServerProcess::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void DevServerProcess::start(const Options& options) {
    std::vector<std::string> args = {binaryPath(), "--port", "0", "--max-seconds", std::to_string(options.maxSeconds),
                                     "--exit-on-stdin-eof"};
    if (options.quiet) args.push_back("--quiet");
    if (!options.scenarioFile.empty()) args.insert(args.end(), {"--scenario", options.scenarioFile});
    if (!options.assetsDir.empty()) args.insert(args.end(), {"--assets", options.assetsDir});
    for (const auto& fault : options.faults) args.insert(args.end(), {"--fault", fault});
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here until the spawn is
    // done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2], in[2];
    // With O_CLOEXEC the child keeps only the two ends duplicated onto its stdin and stdout.
    // Otherwise it would inherit the write end of its own stdin and never see end of file there
    // when this process closes its end or dies.
    if (pipe2(out, O_CLOEXEC) != 0) {
        startError_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    if (pipe2(in, O_CLOEXEC) != 0) {
        startError_ = std::string("pipe: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (!options.stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.stderrFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child would inherit the calling thread's signal mask. If SIGTERM were blocked in it,
    // stop() would have to wait out the grace period and kill the server.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The child has its own copies of these ends. Closing out[1] here lets readLine see end of
    // file at once when the child dies before printing, instead of waiting for the timeout.
    close(in[0]);
    close(out[1]);
    // posix_spawn returns the error number instead of setting errno, and pid_ has no defined value
    // after a failure, hence the reset.
    if (spawned != 0) {
        pid_ = -1;
        startError_ = "cannot start " + args[0] + ": " + std::strerror(spawned);
        close(in[1]);
        close(out[0]);
        return;
    }
    stdinWrite_ = in[1];

    const auto line = readLine(out[0], std::chrono::steady_clock::now() + kStartTimeout);
    close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (!line || line->rfind(prefix, 0) != 0) {
        startError_ = "carwash-devserver did not report its port" + (line ? " (printed: " + *line + ")" : std::string{});
        stop();
        return;
    }
    port_ = std::atoi(line->c_str() + prefix.size());
    if (port_ <= 0) {
        startError_ = "bad port line: " + *line;
        stop();
    }
}

// Polls with WNOHANG every 10 ms, because waitpid has no timeout of its own; a zero timeout still
// makes one check. The status is stored since a child can be reaped only once, and later calls
// return the stored value. A death by signal or a failed waitpid is reported as -1.
std::optional<int> DevServerProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (exitStatus_) return exitStatus_;
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            exitStatus_ = done == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            // After reaping, the system may give this number to another process, so it must not
            // stay where stop() would send a signal to it.
            pid_ = -1;
            return exitStatus_;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Can be called again: once the child is reaped, the signals are skipped and the stored status is
// returned.
int DevServerProcess::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!waitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(kStopGrace))) {
            kill(pid_, SIGKILL);
            // SIGKILL cannot be caught or ignored, so the hour is only an upper bound.
            waitForExit(std::chrono::hours(1));
        }
    }
    // Closed only after the wait, so that the end of stdin does not make the server exit before
    // SIGTERM is tried.
    closeStdin();
    port_ = -1;
    return exitStatus_.value_or(-1);
}

void DevServerProcess::closeStdin() {
    if (stdinWrite_ >= 0) {
        close(stdinWrite_);
        stdinWrite_ = -1;
    }
}

// A server that is not started, a failed request and a status other than 200 all give "[]", which
// callers cannot tell from an empty record.
std::string DevServerProcess::requestsJson(const std::string& pathPattern) const {
    if (!started()) return "[]";
    const std::string target =
        pathPattern.empty() ? "/_admin/requests" : "/_admin/requests?path=" + encodeQueryValue(pathPattern);
    const auto reply = httpGet(baseUrl(), target);
    return reply.received && reply.status == 200 ? reply.body : "[]";
}

std::vector<DevServerRequest> DevServerProcess::requests(const std::string& pathPattern) const {
    std::vector<DevServerRequest> out;
    // The false turns off parse exceptions: bad JSON gives a discarded value, which is not an
    // array and so ends in an empty list.
    const auto doc = nlohmann::json::parse(requestsJson(pathPattern), nullptr, false);
    if (!doc.is_array()) return out;
    for (const auto& e : doc) {
        if (!e.is_object()) continue;
        DevServerRequest r;
        // value() uses the default only when the key is missing; a key holding an incompatible
        // type throws.
        r.seq = e.value("seq", size_t{0});
        r.method = e.value("method", "");
        r.path = e.value("path", "");
        r.query = e.value("query", "");
        r.params = pairsFrom(e.value("params", nlohmann::json::array()));
        r.headers = pairsFrom(e.value("headers", nlohmann::json::array()));
        r.form = pairsFrom(e.value("form", nlohmann::json::array()));
        r.bodySize = e.value("body_size", size_t{0});
        r.fault = e.value("fault", "");
        out.push_back(std::move(r));
    }
    return out;
}

size_t DevServerProcess::countRequests(const std::string& pathPattern) const { return requests(pathPattern).size(); }

TextPairs DevServerProcess::formFields(size_t index, const std::string& pathPattern) const {
    // The whole matching record is fetched again on each call, so a loop over indexes makes one
    // HTTP request per step.
    const auto all = requests(pathPattern);
    return index < all.size() ? all[index].form : TextPairs{};
}

bool DevServerProcess::clearRequests() {
    return started() && httpSend("DELETE", baseUrl(), "/_admin/requests").status == 200;
}

bool DevServerProcess::setFault(const DevServerFault& fault) {
    if (!started()) return false;
    nlohmann::json body = {{"endpoint", fault.endpoint}, {"status", fault.status}, {"delay", fault.delayMs},
                           {"drop", fault.drop},         {"badgzip", fault.badGzip}, {"garbage", fault.garbage}, {"endless", fault.endless},
                           {"count", fault.count}};
    // Sent only when set, so replacing the body with an empty text stays distinct from leaving the
    // body alone.
    if (fault.body) body["body"] = *fault.body;
    return httpSend("POST", baseUrl(), "/_admin/fault", body.dump()).status == 200;
}

bool DevServerProcess::clearFaults(const std::string& endpoint) {
    if (!started()) return false;
    const std::string target = endpoint.empty() ? "/_admin/fault" : "/_admin/fault?endpoint=" + encodeQueryValue(endpoint);
    return httpSend("DELETE", baseUrl(), target).status == 200;
}

bool DevServerProcess::setScenario(const std::string& json) {
    return started() && httpSend("PUT", baseUrl(), "/_admin/scenario", json).status == 200;
}

} // namespace carwash::test
