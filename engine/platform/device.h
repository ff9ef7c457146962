#pragma once
// Facts about the device the program runs on: screen size and safe area in
// pixels, the screen orientation code, the system language code, make, model,
// OS version, package id and version. One instance (Device::instance()); the
// app feeds the window size and the configured package id and version; tests
// set any value and reset() to the defaults.
//
// Orientation codes: 0 unknown, 1 portrait, 2 portrait upside down, 3 landscape
// left, 4 landscape right, 5 auto-rotation. A desktop window reports 3 when it
// is wider than tall, 1 otherwise, 0 before it has a size.
// Language codes 0..43 (10 English, 43 unknown): see SystemLanguage. The system
// language comes from LC_ALL, else LC_MESSAGES, else LANG (first one set).
#include "engine/core/math.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

namespace ScreenOrientation {
constexpr int Unknown = 0;
constexpr int Portrait = 1;
constexpr int PortraitUpsideDown = 2;
constexpr int LandscapeLeft = 3;
constexpr int LandscapeRight = 4;
constexpr int AutoRotation = 5;
} // namespace ScreenOrientation

namespace SystemLanguage {
enum : int {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Hindi, Unknown
};
/// "English" for 10, ..., "Unknown" for 43 and for any code outside 0..43.
std::string_view name(int code);
} // namespace SystemLanguage

class Device {
public:
    static Device& instance();

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void setScreenSize(int width, int height);
    /// Pixels, origin bottom-left; the whole screen unless a safe area was set.
    Rect safeArea() const;
    void setSafeArea(std::optional<Rect> area) { safeArea_ = area; }

    /// The set orientation, else the one of the screen's shape.
    int orientation() const;
    void setOrientation(std::optional<int> code) { orientation_ = code; }
    static int orientationForSize(int width, int height);

    /// The set language, else the one of the locale environment (read once).
    int systemLanguage() const;
    void setSystemLanguage(std::optional<int> code) { language_ = code; }
    /// "de_DE.UTF-8", "pt-BR", "zh_TW", "sr@latin" ... -> language code; 43 when not known.
    static int languageFromLocale(std::string_view locale);
    static int languageFromEnvironment();

    const std::string& make() const { return make_; }
    const std::string& model() const { return model_; }
    const std::string& osVersion() const { return osVersion_; }
    const std::string& packageId() const { return packageId_; }
    const std::string& version() const { return version_; }
    void setMake(std::string value) { make_ = std::move(value); }
    void setModel(std::string value) { model_ = std::move(value); }
    void setOsVersion(std::string value) { osVersion_ = std::move(value); }
    void setPackageId(std::string value) { packageId_ = std::move(value); }
    void setVersion(std::string value) { version_ = std::move(value); }

    /// Back to the defaults: no screen, values read from the system, nothing set.
    void reset();

private:
    Device();

    int width_ = 0, height_ = 0;
    std::optional<Rect> safeArea_;
    std::optional<int> orientation_;
    std::optional<int> language_;
    mutable std::optional<int> environmentLanguage_;
    std::string make_, model_, osVersion_, packageId_, version_;
};

} // namespace eng
