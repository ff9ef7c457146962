/*
 * Maps a request kind to its path and to its name. Both switches list every enumerator and have no
 * default branch, so a compiler that warns about unhandled values can point at a newly added kind.
 */
#include "sdk/net/commands.h"

namespace zanu {

std::string Commands::GetValue(E e) {
    switch (e) {
    case E::_BENDRIX_INIT: return "/init";
    case E::_BENDRIX_SCENARIO_GET: return "/gs";
    // A known command with an empty path; from the text alone a caller cannot tell it from an
    // unknown value.
    case E::_BENDRIX_RESERVE: return "";
    case E::_SESSION_TIME: return "/session";
    case E::_EVENT_INSTALL: return "/install";
    case E::_EVENT_RATE_APP: return "/ETRateApp";
    case E::_EVENT_ON_LOADED: return "/ETAdLoaded";
    case E::_EVENT_LOAD_FAILED: return "/ETLoadFailed";
    case E::_EVENT_SHOWING: return "/ETShow";
    case E::_EVENT_SHOW_ERROR: return "/ETShowError";
    case E::_EVENT_CLICK: return "/ETClick";
    case E::_EVENT_REWARD: return "/ETReward";
    case E::_CRASH_REPORT: return "/report";
    case E::_EVENTS: return "/events";
    }
    // The enum skips 6 to 8, so an integer such as 7 cast to E ends here.
    return "";
}

const char* Commands::GetName(E e) {
    switch (e) {
    case E::_BENDRIX_INIT: return "_BENDRIX_INIT";
    case E::_BENDRIX_SCENARIO_GET: return "_BENDRIX_SCENARIO_GET";
    case E::_BENDRIX_RESERVE: return "_BENDRIX_RESERVE";
    case E::_SESSION_TIME: return "_SESSION_TIME";
    case E::_EVENT_INSTALL: return "_EVENT_INSTALL";
    case E::_EVENT_RATE_APP: return "_EVENT_RATE_APP";
    case E::_EVENT_ON_LOADED: return "_EVENT_ON_LOADED";
    case E::_EVENT_LOAD_FAILED: return "_EVENT_LOAD_FAILED";
    case E::_EVENT_SHOWING: return "_EVENT_SHOWING";
    case E::_EVENT_SHOW_ERROR: return "_EVENT_SHOW_ERROR";
    case E::_EVENT_CLICK: return "_EVENT_CLICK";
    case E::_EVENT_REWARD: return "_EVENT_REWARD";
    case E::_CRASH_REPORT: return "_CRASH_REPORT";
    case E::_EVENTS: return "_EVENTS";
    }
    // Never null, so the result can be printed unchecked.
    return "_ERROR";
}

} // namespace zanu
