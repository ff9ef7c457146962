/*
 * Holds the hosts and ad periods as process-wide variables that can be changed at run time.
 */
#include "sdk/net/build_config.h"

namespace zanu {

namespace {
constexpr const char* kLocal = "http://127.0.0.1:8917";
}

// These strings are built during static initialisation, so initialisers of statics in other source
// files must not rely on them.
std::string BuildConfig::_URL_BENDRIX = kLocal;
std::string BuildConfig::_URL_SESSION = kLocal;
std::string BuildConfig::_URL_EVENT = kLocal;
std::string BuildConfig::_URL_CRASH_REPORT = kLocal;
std::string BuildConfig::_URL_EVENTS = kLocal;
std::string BuildConfig::_URL_RESERVE = kLocal;

// Compile-time constants (37, 55 and 34 seconds), so they are set before any code runs.
std::int64_t BuildConfig::_MIN_REQUEST_PERIOD_ADUTIN = kDefaultMinRequestPeriodAdUnit;
std::int64_t BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO = kDefaultTimerToNextLoadScenario;
std::int64_t BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO_LOCAL = kDefaultTimerToNextLoadScenarioLocal;

// Leaves the hosts alone.
void BuildConfig::ResetPeriods() {
    _MIN_REQUEST_PERIOD_ADUTIN = kDefaultMinRequestPeriodAdUnit;
    _TIMER_TO_NEXT_LOAD_SCENARIO = kDefaultTimerToNextLoadScenario;
    _TIMER_TO_NEXT_LOAD_SCENARIO_LOCAL = kDefaultTimerToNextLoadScenarioLocal;
}

// Each host gets its own copy and can still be changed separately afterwards.
void BuildConfig::SetAllHosts(const std::string& baseUrl) {
    // The events too: one server laid out as the services are takes them at "/api/events".
    _URL_BENDRIX = _URL_SESSION = _URL_EVENT = _URL_CRASH_REPORT = _URL_EVENTS = _URL_RESERVE = baseUrl;
}

} // namespace zanu
