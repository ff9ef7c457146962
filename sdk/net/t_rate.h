#pragma once
// The rate-app reply: when to offer the dialog again, the question id and
// how many stars send the player to the store.
#include <string>

namespace zanu {

struct TRate {
    int N = -1;
    int Q = -1;
    int R = -1;

    static int RATE_APP_TIME_SHOW_NEXT;
    static int QID;
    static int MIN_COUNT_STAR_FOR_SHOW;

    static bool Read(const std::string& _json, TRate& out, std::string& error);
    /// Logs the reply, then applies it to the statics (R <= 0 gives 2); a
    /// failure is reported as ("TRate", "Parse", "401") and changes nothing.
    static void Parse(const std::string& _json, const void* _extra = nullptr);
    /// Back to the values at program start (-1).
    static void ResetStatics();
};

} // namespace zanu
