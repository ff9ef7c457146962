#pragma once
// What a request is, and the path it is sent to.
#include <string>

namespace zanu {

struct Commands {
    enum class E : int {
        _BENDRIX_INIT = 0,
        _BENDRIX_SCENARIO_GET = 1,
        _BENDRIX_RESERVE = 2,
        _SESSION_TIME = 3,
        _EVENT_INSTALL = 4,
        _EVENT_RATE_APP = 5,
        _EVENT_ON_LOADED = 9,
        _EVENT_LOAD_FAILED = 10,
        _EVENT_SHOWING = 11,
        _EVENT_SHOW_ERROR = 12,
        _EVENT_CLICK = 13,
        _EVENT_REWARD = 14,
        _CRASH_REPORT = 15,
        _EVENTS = 16,
    };
    /// The path of a command ("/init", ...); "" for the reserve and for unknown values.
    static std::string GetValue(E e);
    static const char* GetName(E e);
};

} // namespace zanu
