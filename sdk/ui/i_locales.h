#pragma once
// The SDK's chosen language and the texts of its panels (Locales::_this()).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ui/locale_extra.h"

namespace zanu {

/// Available languages in the order the language list shows them: code -> LocaleExtra.
using LanguagesAvailable = std::vector<std::pair<int, LocaleExtra>>;

class ILocales {
public:
    virtual ~ILocales() = default;
    /// Switches to an available language and returns it; an unavailable code changes
    /// nothing and returns the stored code.
    virtual int SetLanguageActive(int _languageIDSelected) = 0;
    /// The stored language code.
    virtual int GetLanguage() = 0;
    /// The text in the active language, else the row's English text, else the key itself.
    virtual std::string GetLocale(const std::string& _key) = 0;
    virtual const LanguagesAvailable& _languagesAvailable() const = 0;
    /// The flag of an available language; null otherwise.
    virtual std::shared_ptr<eng::Sprite> GetLanguageFlag(int _languageID) = 0;
    /// Whether the language's texts run right to left.
    virtual bool IsRightToLeft(int _languageID) const = 0;
};

} // namespace zanu
