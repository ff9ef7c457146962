#pragma once
// Server hosts (settings: base URLs with scheme and host, no trailing slash)
// and the fixed periods of the ad logic. The hosts default to the local
// stand-in of the services; the authored configuration replaces them.
#include <cstdint>
#include <string>

namespace zanu {

struct BuildConfig {
    static std::string _URL_BENDRIX;
    static std::string _URL_SESSION;
    static std::string _URL_EVENT;
    static std::string _URL_CRASH_REPORT;
    /// Its host may contain "NN", replaced by "01" or "02" when the events stream starts.
    static std::string _URL_EVENTS;
    /// The static mirror of the scenario service's init reply.
    static std::string _URL_RESERVE;

    static constexpr std::int64_t _MIN_REQUEST_PERIOD_ADUTIN = 37;
    static constexpr std::int64_t _TIMER_TO_NEXT_LOAD_SCENARIO = 55;
    static constexpr std::int64_t _TIMER_TO_NEXT_LOAD_SCENARIO_LOCAL = 34;

    /// Every host on one base URL (as the local stand-in serves them all).
    static void SetAllHosts(const std::string& baseUrl);
};

} // namespace zanu
