#include "sdk/core/device_language.h"

#include <array>

namespace zanu {

std::string DeviceLanguage::GetCode(int _systemLanguage) {
    // In the platform's numbering: Afrikaans 0, Arabic 1, ... ChineseTraditional 41.
    static const std::array<const char*, 42> codes = {
        "AF", "AR", "EN", "BE", "BG", "EN", "EN", "CZ", "DK", "NL", // Afrikaans .. Dutch
        "EN", "EE", "EN", "FI", "FR", "DE", "GR", "HE", "HU", "EN", // English .. Icelandic
        "ID", "IT", "JP", "KO", "LV", "EN", "NO", "PL", "PT", "RO", // Indonesian .. Romanian
        "RU", "HR", "SK", "SL", "ES", "SV", "TH", "TR", "UA", "VI", // Russian .. Vietnamese
        "ZH", "ZH",                                                 // ChineseSimplified, ChineseTraditional
    };
    if (_systemLanguage < 0 || _systemLanguage >= static_cast<int>(codes.size())) return "EN";
    return codes[static_cast<std::size_t>(_systemLanguage)];
}

} // namespace zanu
