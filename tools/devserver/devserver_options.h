#pragma once
// Command line of carwash-devserver.
#include "tools/devserver/fault_table.h"

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct DevServerOptions {
    int port = 0;                 ///< 0 picks a free port
    bool quiet = false;
    std::string scenarioFile;     ///< "" = the default next to the binary
    std::string assetsDir;        ///< "" = <binary dir>/../assets
    std::vector<Fault> faults;
    int maxSeconds = 0;           ///< 0 = run until stopped
    bool exitOnStdinEof = false;
    int headerTimeoutMs = 5000;   ///< a client must send its request line and headers within this
    int maxConnections = 256;     ///< connections served at once; the rest are answered 503
    int bodyBudgetKb = 64 * 1024; ///< request bodies held at once over all connections
    bool help = false;
};

/// Parses argv[1..]; nothing with a reason in `error` on a bad argument.
std::optional<DevServerOptions> parseDevServerOptions(const std::vector<std::string>& args, std::string& error);

std::string devServerUsage();

} // namespace devserver
