#pragma once
// How large the reply of each kind of SDK request may be: replies are a few
// kB, images a few MB. A longer one is a failed request.
#include <cstddef>

#include "sdk/net/commands.h"

namespace zanu {

struct RequestLimits {
    std::size_t maxBodyBytes = 64u * 1024u;     ///< reply body as received
    std::size_t maxUnpackedBytes = 64u * 1024u; ///< reply text after gzip

    static constexpr RequestLimits For(Commands::E _command) {
        switch (_command) {
        case Commands::E::_BENDRIX_INIT:
        case Commands::E::_BENDRIX_RESERVE:
        case Commands::E::_BENDRIX_SCENARIO_GET: return {kScenarioBytes, kScenarioUnpackedBytes};
        default: return {};
        }
    }
    /// Own-ad images.
    static constexpr RequestLimits Image() { return {8u * 1024u * 1024u, 0}; }

private:
    static constexpr std::size_t kScenarioBytes = 256u * 1024u;
    static constexpr std::size_t kScenarioUnpackedBytes = 1024u * 1024u;
};

} // namespace zanu
