/*
 * Holds the one Locales instance, the languages it can offer and the texts of the active one.
 * Construction picks a language from the settings store or the device, lists the available
 * languages, then loads the texts through SetLanguageActive. Only one language's texts are in
 * memory, so each successful change reads the locale file again. The settings store, not a member,
 * holds the current language.
 */
#include "sdk/ui/locales.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"
#include "sdk/ui/locale_file.h"

namespace zanu {
namespace {

std::unique_ptr<Locales> g_instance;

// An unreadable file gives an empty LocaleFile, so no language has a column. The flag lets the
// constructor's read log the faults once, without repeating them at each language change.
LocaleFile ReadFile(bool _report) {
    std::vector<std::string> diagnostics;
    LocaleFile file;
    if (auto text = eng::Resources::current().readText(Locales::kLocalePath))
        file = LocaleFile::Parse(*text, diagnostics);
    else
        diagnostics.push_back(std::string("cannot read ") + Locales::kLocalePath + "; every text shows its key");
    if (_report)
        for (const auto& d : diagnostics) eng::Log::error("Locales: ", d);
    return file;
}

// "<code>_<anything>" -> code; false for any other name.
bool FlagCode(const std::string& _name, int& _code) {
    // "10_flag" gives 10; "_flag" and "1a_flag" are refused, since the digits must reach exactly
    // to the first underscore.
    const std::size_t cut = _name.find('_');
    if (cut == std::string::npos || cut == 0) return false;
    auto [ptr, ec] = std::from_chars(_name.data(), _name.data() + cut, _code);
    return ec == std::errc() && ptr == _name.data() + cut && _code >= 0;
}

} // namespace

ILocales* Locales::_this() { return g_instance.get(); }

ILocales* Locales::Create() {
    // The constructor is private, so std::make_unique could not call it.
    if (!g_instance) g_instance.reset(new Locales());
    return g_instance.get();
}

void Locales::Release() { g_instance.reset(); }

Locales::Locales() {
    eng::IPrefs& prefs = eng::Prefs::current();
    int wanted = kEnglish;
    if (prefs.hasKey(mk_language)) {
        wanted = prefs.getInt(mk_language, kEnglish);
    } else {
        wanted = eng::Device::instance().systemLanguage();
        if (wanted == kUnknown) wanted = kEnglish;
    }
    // Must come before IsAvailable and SetLanguageActive, which both search the list filled here.
    ReadAvailable();
    const int selected = IsAvailable(wanted) ? wanted : kEnglish;
    if (selected != wanted)
        eng::Log::info("Locales: language ", wanted, " is not available; English is used");
    // Stored here too because SetLanguageActive stores nothing for an unavailable language. If
    // even English is missing, the texts stay empty and GetLocale returns the keys.
    prefs.setInt(mk_language, selected);
    prefs.save();
    SetLanguageActive(selected);
}

void Locales::ReadAvailable() {
    const LocaleFile file = ReadFile(true);
    for (const std::string& name : eng::Resources::current().listFolder(kFlagFolder)) {
        int code = 0;
        if (!FlagCode(name, code)) {
            eng::Log::error("Locales: flag image \"", name, "\" does not start with a language code; left out");
            continue;
        }
        // The first flag listed for a code wins; further ones are skipped.
        if (IsAvailable(code)) continue;
        const int column = file.ColumnOf(code);
        // The flag folder drives the list: a flag without a column is dropped, and a column
        // without a flag is never looked up.
        if (column < 0) continue;
        LocaleExtra extra;
        extra.m_languageIndex = column;
        // Without a texture the language is still offered, with a null flag.
        if (auto texture = eng::Resources::current().load<eng::Texture>(std::string(kFlagFolder) + "/" + name))
            extra.m_flag = eng::Sprite::create(texture, {0.5f, 0.5f}, kFlagPixelsPerUnit);
        md_languagesAvailable.emplace_back(code, std::move(extra));
    }
}

// The pointer leads into md_languagesAvailable, which is filled only during construction.
const LocaleExtra* Locales::Extra(int _languageID) const {
    for (const auto& [code, extra] : md_languagesAvailable)
        if (code == _languageID) return &extra;
    return nullptr;
}

bool Locales::IsAvailable(int _languageID) const { return Extra(_languageID) != nullptr; }

int Locales::SetLanguageActive(int _languageIDSelected) {
    const LocaleExtra* extra = Extra(_languageIDSelected);
    // An unavailable language changes nothing; the caller gets the stored language back.
    if (!extra) return GetLanguage();
    const LocaleExtra* english = Extra(kEnglish);
    std::vector<std::string> diagnostics;
    // Replaces the whole map. Texts missing in the chosen language come from English, or are left
    // out if English is unavailable.
    md_locale = ReadFile(false).Texts(extra->m_languageIndex, english ? english->m_languageIndex : -1, diagnostics);
    for (const auto& d : diagnostics) eng::Log::error("Locales: ", d);
    eng::IPrefs& prefs = eng::Prefs::current();
    prefs.setInt(mk_language, _languageIDSelected);
    prefs.save();
    return _languageIDSelected;
}

int Locales::GetLanguage() { return eng::Prefs::current().getInt(mk_language, kEnglish); }

std::string Locales::GetLocale(const std::string& _key) {
    auto it = md_locale.find(_key);
    return it != md_locale.end() ? it->second : _key;
}

std::shared_ptr<eng::Sprite> Locales::GetLanguageFlag(int _languageID) {
    const LocaleExtra* extra = Extra(_languageID);
    return extra ? extra->m_flag : nullptr;
}

bool Locales::IsRightToLeft(int _languageID) const {
    return _languageID == 1 /* Arabic */ || _languageID == 17 /* Hebrew */;
}

} // namespace zanu
