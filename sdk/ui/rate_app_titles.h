#pragma once
// The rate dialog's title by language, with its height: "Rate now!" (0.08 portrait, 0.22
// landscape) for every code without a row of its own; 20 languages have one.
#include <string>

namespace zanu {

struct RateAppTitle {
    std::string text;
    float size = 0;

    static RateAppTitle GetTitleSize(int _language, bool _isPortrait);
    static bool HasOwnRow(int _language);
    static int OwnRowCount();
};

} // namespace zanu
