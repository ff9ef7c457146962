#pragma once
// The HTTP side of carwash-devserver: one loopback listener that records every service request,
// applies injected faults, answers through ServiceRoutes, and serves the admin endpoints
// (/_admin/...) that tests use to read the record and to set faults.
#include "tools/devserver/guarded_server.h"

#include <chrono>
#include <memory>
#include <string>

namespace devserver {

class FaultTable;
class ScenarioBook;

class DevServer {
public:
    /// `quiet` drops the per-request log lines (errors are still printed).
    DevServer(ScenarioBook& scenario, std::string assetsDir, bool quiet, ConnectionLimits limits = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    FaultTable& faults();
    /// Also serves the web build's page from `dir` (see WebPageFiles); call before run().
    void serveWebPage(std::string dir);

    /// Binds 127.0.0.1:port (0 picks a free port). Returns the bound port, or -1.
    int bind(int port);
    /// Serves until stop(); call after bind().
    void run();
    /// Waits (at most `limit`) until run() serves; a stop() before that would be lost.
    bool waitUntilServing(std::chrono::milliseconds limit);
    /// Safe from any thread.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace devserver
