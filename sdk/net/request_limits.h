#pragma once
// How long each kind of SDK request may take and how large its reply may be.
//
// The start-up waits for the init reply, or when the init fails for the
// reserve: both together end within kStartUpSeconds whatever the network does
// (no answer, a trickle, an endless body), so the game shows its menu within
// 10 s of being opened. Everything else runs in the background and gets more
// time. Replies are a few kB; images a few MB.
#include <cstddef>

#include "sdk/net/commands.h"

namespace zanu {

struct RequestLimits {
    double connectSeconds = 5.0; ///< name lookup and connection
    double totalSeconds = 15.0;  ///< the whole transfer
    std::size_t maxBodyBytes = 64u * 1024u;     ///< reply body as received
    std::size_t maxUnpackedBytes = 64u * 1024u; ///< reply text after gzip

    /// Longest the init and its reserve fallback may take together.
    static constexpr double kStartUpSeconds = 7.0;

    static constexpr RequestLimits For(Commands::E _command) {
        switch (_command) {
        case Commands::E::_BENDRIX_INIT: return {2.5, 4.0, kScenarioBytes, kScenarioUnpackedBytes};
        case Commands::E::_BENDRIX_RESERVE: return {2.0, 3.0, kScenarioBytes, kScenarioUnpackedBytes};
        case Commands::E::_BENDRIX_SCENARIO_GET: return {5.0, 15.0, kScenarioBytes, kScenarioUnpackedBytes};
        default: return {};
        }
    }
    /// Own-ad images.
    static constexpr RequestLimits Image() { return {5.0, 30.0, 8u * 1024u * 1024u, 0}; }

private:
    static constexpr std::size_t kScenarioBytes = 256u * 1024u;
    static constexpr std::size_t kScenarioUnpackedBytes = 1024u * 1024u;
};

static_assert(RequestLimits::For(Commands::E::_BENDRIX_INIT).totalSeconds +
                      RequestLimits::For(Commands::E::_BENDRIX_RESERVE).totalSeconds <=
                  RequestLimits::kStartUpSeconds,
              "the start-up requests must leave time to show the menu");

} // namespace zanu
