#pragma once
// The two-letter language code the servers expect, from the platform's
// system-language number (0 Afrikaans ... 41 ChineseTraditional).
#include <string>

namespace zanu {

struct DeviceLanguage {
    /// Numbers outside the table (above 41, or negative) give "EN".
    static std::string GetCode(int _systemLanguage);
};

} // namespace zanu
