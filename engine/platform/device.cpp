/*
 * Collects facts about the machine and its screen for the rest of the program, and turns locale
 * strings into language codes. One shared Device holds the state: its constructor runs reset(),
 * which reads the vendor, model and OS version from the system and drops everything set by hand.
 * Safe area, orientation and language are optional overrides, and while one is empty its getter
 * works the value out from the screen size or the locale environment. The language found in the
 * environment is kept until the next reset().
 */
#include "engine/platform/device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace eng {
namespace {

// Indexed by language code, so the order must match the SystemLanguage enum entry for entry.
// "Unknown" has to stay last, because name() returns the last entry for codes out of range.
constexpr std::array<std::string_view, 44> kLanguageNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Hindi", "Unknown"};

// ISO 639 language -> code. Old and alternative tags are listed too (iw, in, nb, nn, sh).
constexpr std::pair<std::string_view, int> kIsoLanguages[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese}, {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch}, {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese}, {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German}, {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew}, {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian}, {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative char values, which
    // bytes above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string firstLine(const char* file) {
    // A file that is missing or unreadable gives an empty string, which reset() takes as the
    // signal to use its fallbacks.
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// Chinese: the region or script subtag decides between the simplified and traditional forms.
int chineseVariant(std::string_view rest) {
    std::string tail = lower(rest);
    std::size_t begin = 0;
    while (begin < tail.size()) {
        // begin sits on a separator and the tag runs from the next character to the following
        // separator. For "_TW.UTF-8", lowered to "_tw.utf-8", begin is 0 and end is 3, so the tag
        // is "tw". The first deciding tag wins: "-Hans-HK" is simplified, although "hk" alone
        // would mean traditional.
        std::size_t end = tail.find_first_of("_-.@", begin + 1);
        std::string_view tag = std::string_view(tail).substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
        if (tag == "tw" || tag == "hk" || tag == "mo" || tag == "hant") return SystemLanguage::ChineseTraditional;
        if (tag == "cn" || tag == "sg" || tag == "hans") return SystemLanguage::ChineseSimplified;
        if (end == std::string::npos) break;
        begin = end;
    }
    return SystemLanguage::Chinese;
}

} // namespace

std::string_view SystemLanguage::name(int code) {
    return code >= 0 && code < static_cast<int>(kLanguageNames.size()) ? kLanguageNames[static_cast<std::size_t>(code)]
                                                                        : kLanguageNames.back();
}

// Built on the first call; later calls return the same object with whatever was set on it since.
Device& Device::instance() {
    static Device device;
    return device;
}

Device::Device() { reset(); }

void Device::reset() {
    width_ = height_ = 0;
    safeArea_.reset();
    orientation_.reset();
    language_.reset();
    // Dropping the cached value makes the next systemLanguage() read the environment again, so a
    // changed LANG is only noticed after a reset().
    environmentLanguage_.reset();
    make_ = firstLine("/sys/class/dmi/id/sys_vendor");
    model_ = firstLine("/sys/class/dmi/id/product_name");
    utsname system{};
    if (uname(&system) == 0) {
        osVersion_ = std::string(system.sysname) + " " + system.release;
        // The machine name, such as "x86_64", stands in only when the product name was empty. The
        // "PC" fallbacks must come after this, or the model would never be empty here.
        if (model_.empty()) model_ = system.machine;
    } else {
        osVersion_ = "Linux";
    }
    if (make_.empty()) make_ = "PC";
    if (model_.empty()) model_ = "PC";
    packageId_.clear();
    version_.clear();
}

void Device::setScreenSize(int width, int height) {
    // Negative sizes become 0, which orientationForSize() reports as Unknown.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

Rect Device::safeArea() const {
    return safeArea_ ? *safeArea_ : Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_));
}

int Device::orientation() const { return orientation_ ? *orientation_ : orientationForSize(width_, height_); }

int Device::orientationForSize(int width, int height) {
    if (width <= 0 || height <= 0) return ScreenOrientation::Unknown;
    // A square counts as portrait: 800x800 gives Portrait, 801x800 gives LandscapeLeft.
    return width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

int Device::systemLanguage() const {
    if (language_) return *language_;
    if (!environmentLanguage_) environmentLanguage_ = languageFromEnvironment();
    return *environmentLanguage_;
}

int Device::languageFromLocale(std::string_view locale) {
    std::size_t end = locale.find_first_of("_-.@");
    // Without a separator, end is npos and the whole string is the language. "pt-BR" gives "pt"
    // here and leaves "-BR" as the rest, which only Chinese looks at.
    std::string language = lower(locale.substr(0, end));
    std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end);
    if (language == "zh") return chineseVariant(rest);
    for (const auto& [iso, code] : kIsoLanguages)
        if (language == iso) return code;
    return SystemLanguage::Unknown; // also "C" and "POSIX"
}

int Device::languageFromEnvironment() {
    // A variable set to an empty string counts as unset. The first non-empty one decides even if
    // its language is not known: LC_ALL=C with LANG=de_DE.UTF-8 gives Unknown, not German.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return languageFromLocale(value);
    return SystemLanguage::Unknown;
}

} // namespace eng
