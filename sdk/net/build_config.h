#pragma once
// Server hosts (settings: base URLs with scheme and host, no trailing slash)
// and the periods of the ad logic, in seconds. The hosts default to the local
// stand-in of the services; the authored configuration replaces them. The
// periods are set from the configuration's "adTiming" at every registration
// (their defaults when it names none).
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

    static constexpr std::int64_t kDefaultMinRequestPeriodAdUnit = 37;
    static constexpr std::int64_t kDefaultTimerToNextLoadScenario = 55;
    static constexpr std::int64_t kDefaultTimerToNextLoadScenarioLocal = 34;
    /// How long a network's price stays locked after a failed load.
    static std::int64_t _MIN_REQUEST_PERIOD_ADUTIN;
    /// The least time between two scenario fetches from the service.
    static std::int64_t _TIMER_TO_NEXT_LOAD_SCENARIO;
    /// The least time between two rebuilds from the stored scenario.
    static std::int64_t _TIMER_TO_NEXT_LOAD_SCENARIO_LOCAL;

    /// The three periods back to their defaults.
    static void ResetPeriods();

    /// Every host on one base URL (as the local stand-in serves them all).
    static void SetAllHosts(const std::string& baseUrl);
};

} // namespace zanu
