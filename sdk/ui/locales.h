#pragma once
// The SDK's language and panel texts. The texts of every language live in the locale file
// "Zanu/Setting/Localelanguage"; a language is available when the file has its column and
// "Zanu/Setting/iconFlag" holds a flag named "<code>_...". The choice is kept in the settings
// store under "mk_languageZanuCenter" and starts from the device's language (English when that
// is not available). Faults in the file are logged; the rest of the file is still used.
#include <map>
#include <memory>
#include <string>

#include "sdk/ui/i_locales.h"

namespace zanu {

class Locales : public ILocales {
public:
    static constexpr const char* kLocalePath = "Zanu/Setting/Localelanguage";
    static constexpr const char* kFlagFolder = "Zanu/Setting/iconFlag";
    static constexpr int kEnglish = 10;
    static constexpr int kUnknown = 43;
    /// Flag images are drawn at this many pixels per world unit.
    static constexpr float kFlagPixelsPerUnit = 700;

    static ILocales* _this();
    /// Builds the one instance (settings store, assets and device language of now) unless it exists.
    static ILocales* Create();
    /// Drops the instance (the SDK going away; tests).
    static void Release();

    const std::string mk_language = "mk_languageZanuCenter";

    int SetLanguageActive(int _languageIDSelected) override;
    int GetLanguage() override;
    std::string GetLocale(const std::string& _key) override;
    const LanguagesAvailable& _languagesAvailable() const override { return md_languagesAvailable; }
    std::shared_ptr<eng::Sprite> GetLanguageFlag(int _languageID) override;
    bool IsRightToLeft(int _languageID) const override;

private:
    Locales();
    bool IsAvailable(int _languageID) const;
    const LocaleExtra* Extra(int _languageID) const;
    void ReadAvailable();

    LanguagesAvailable md_languagesAvailable;
    std::map<std::string, std::string> md_locale;
};

} // namespace zanu
