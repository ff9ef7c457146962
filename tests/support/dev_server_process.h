#pragma once
// Runs the built carwash-devserver for one test: started on a free loopback port with a time
// limit and tied to this process through its stdin, so it never outlives the test; stopped
// (SIGTERM, then waited for) by the destructor.
#include "tests/support/http_test_client.h"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace carwash::test {

/// A fault as the admin endpoint takes it (see tools/devserver/README.md).
struct DevServerFault {
    std::string endpoint;   ///< "/api/init", "/api/ET*", "*"
    int status = 0;
    int delayMs = 0;
    bool drop = false;
    bool badGzip = false;
    bool garbage = false;
    int count = -1;         ///< -1: until cleared
    std::optional<std::string> body; ///< reply body replaced by this text
    bool endless = false;            ///< a reply body that never ends
};

/// One entry of the server's request record.
struct DevServerRequest {
    size_t seq = 0;
    std::string method;
    std::string path;
    std::string query;
    TextPairs params;
    TextPairs headers;
    TextPairs form;
    size_t bodySize = 0;
    std::string fault;

    std::string header(const std::string& name) const;   ///< case-insensitive, "" when absent
    std::string field(const std::string& key) const;      ///< first form field of that key
};

class DevServerProcess {
public:
    struct Options {
        int maxSeconds = 300;              ///< the server's own time limit
        bool quiet = true;
        std::string scenarioFile;          ///< "" = the server's default
        std::string assetsDir;             ///< "" = the server's default
        std::vector<std::string> faults;   ///< command-line faults, "ENDPOINT=ITEM,..."
        std::vector<std::string> extraArgs;
        std::string stderrFile;            ///< "" = inherit the test's stderr
    };

    DevServerProcess();
    explicit DevServerProcess(Options options);
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    bool started() const { return port_ > 0; }
    const std::string& startError() const { return startError_; }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    /// "http://127.0.0.1:<port>"
    std::string baseUrl() const;

    /// The record as JSON text, optionally only the paths matching the pattern.
    std::string requestsJson(const std::string& pathPattern = {}) const;
    std::vector<DevServerRequest> requests(const std::string& pathPattern = {}) const;
    size_t countRequests(const std::string& pathPattern) const;
    /// Form fields of the index-th recorded request (among those matching the pattern).
    TextPairs formFields(size_t index, const std::string& pathPattern = {}) const;
    bool clearRequests();

    bool setFault(const DevServerFault& fault);
    /// Clears the faults set for exactly this endpoint pattern, or all when it is empty.
    bool clearFaults(const std::string& endpoint = {});
    /// Replaces the scenario the replies are built from (the scenario file's JSON).
    bool setScenario(const std::string& json);

    /// Closes the server's standard input, which makes it exit (as when this process dies).
    void closeStdin();
    /// Waits for the server to end by itself; its exit status, or nothing after the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    /// SIGTERM, then waits (SIGKILL after a grace period). Returns the exit status, -1 if none.
    int stop();

    /// Path of the built server binary.
    static std::string binaryPath();

private:
    void start(const Options& options);

    pid_t pid_ = -1;
    int port_ = -1;
    int stdinWrite_ = -1;
    std::optional<int> exitStatus_;
    std::string startError_;
};

} // namespace carwash::test
