// The localisation on a locale file and flag folder of the test's own, and on the shipped file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/device.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "sdk/ui/locale_file.h"
#include "sdk/ui/locales.h"

using namespace zanu;
namespace fs = std::filesystem;

namespace {

// Header 10 and 30; two categories named alike; one row without Russian text.
const char* kFile = "#\tkey\t10\t30\r\n"
                    "settings\r\n"
                    "\tmusic\tMusic\tМузыка\r\n"
                    "\tsound\tSound\r\n"
                    "settings\r\n"
                    "\tsite\tSite\tСайт\r\n";

// Gives each test an empty folder, its own preferences and a fresh Locales. A test first writes
// its files and then calls Locales::Create(), which reads them together with the stored and the
// device language.
class LocalesTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // `dir` must stay declared before `resources`, which is built from it.
    fs::path dir = fs::temp_directory_path() / ("locales_" + std::to_string(::getpid()));
    eng::Resources resources{dir};
    eng::MemoryPrefs prefs;

    LocalesTest() {
        fs::create_directories(dir / Locales::kFlagFolder);
        eng::Resources::setCurrent(&resources);
        eng::Prefs::setCurrent(&prefs);
        eng::Device::instance().reset();
        eng::Device::instance().setSystemLanguage(43);
        // Drops an instance left by an earlier test, so that the next Create() starts from this
        // test's files and preferences.
        Locales::Release();
    }
    ~LocalesTest() override {
        // Released first, while the resources and preferences it was created with are still
        // current. Those pointers are then cleared because the objects are members and die with
        // the fixture.
        Locales::Release();
        eng::Resources::setCurrent(nullptr);
        eng::Prefs::setCurrent(nullptr);
        eng::Device::instance().reset();
        fs::remove_all(dir);
    }
    // Binary mode keeps the row ends exactly as given, which matters because rows end in CR LF. A
    // stream on a missing folder fails silently, so the file's folder must be among those the
    // constructor makes.
    void WriteFile(const std::string& text) { std::ofstream(dir / Locales::kLocalePath, std::ios::binary) << text; }
    void Flags(std::initializer_list<const char*> names) {
        // Empty files are enough: the language code comes from the number that starts the name, as
        // in "30_ru.png".
        for (const char* n : names) std::ofstream(dir / Locales::kFlagFolder / n) << "";
    }
};

// Keeps the order of the list, so a comparison checks the order as well as the contents.
std::vector<int> Codes(const ILocales& l) {
    std::vector<int> codes;
    for (const auto& [code, extra] : l._languagesAvailable()) codes.push_back(code);
    return codes;
}

} // namespace

TEST_F(LocalesTest, StartsFromTheStoredOrDeviceLanguageAndFallsBackToEnglish) {
    WriteFile(kFile);
    Flags({"10_en.png", "30_ru.png"});
    struct Case {
        std::optional<int> stored;
        int device;
        int expected;
        const char* music;
    };
    // A stored language wins over the device's: stored 30 with device 10 gives 30. A stored 14,
    // which has neither column nor flag, leads to English and not to the device's 30.
    for (const Case& c : {Case{std::nullopt, 43, 10, "Music"}, Case{std::nullopt, 30, 30, "Музыка"},
                          Case{30, 10, 30, "Музыка"}, Case{14, 30, 10, "Music"}, Case{std::nullopt, 14, 10, "Music"}}) {
        SCOPED_TRACE(c.expected);
        // Each pass leaves its language in the store. Without this, the second case would find the
        // 10 saved by the first and never look at device language 30.
        prefs.deleteAll();
        if (c.stored) prefs.setInt("mk_languageZanuCenter", *c.stored);
        eng::Device::instance().setSystemLanguage(c.device);
        Locales::Release();
        ILocales* l = Locales::Create();
        EXPECT_EQ(l->GetLanguage(), c.expected);
        EXPECT_EQ(prefs.getInt("mk_languageZanuCenter", -1), c.expected); // the store is rewritten
        EXPECT_EQ(l->GetLocale("settingsmusic"), c.music);
    }
}

TEST_F(LocalesTest, AvailableNeedsBothAColumnAndAFlagInFlagOrder) {
    WriteFile("#\tkey\t10\t30\t14\r\n");
    Flags({"30_ru.png", "10_en.png", "22_ja.png", "x_bad.png"}); // 14 has no flag, 22 no column
    ILocales* l = Locales::Create();
    EXPECT_EQ(Codes(*l), (std::vector<int>{10, 30})); // the folder's (sorted) order
    // The index counts the fields of the file's header from 0, with "#" and "key" included, so 30
    // is at 3 although it is second in this list.
    EXPECT_EQ(l->_languagesAvailable()[1].second._languageIndex(), 3);
    EXPECT_EQ(l->SetLanguageActive(14), 10); // not available: nothing changes
    EXPECT_EQ(l->GetLanguage(), 10);
}

TEST_F(LocalesTest, KeysTakeTheirCategoryAndFallBackToEnglishThenTheKey) {
    WriteFile(kFile);
    Flags({"10_en.png", "30_ru.png"});
    ILocales* l = Locales::Create();
    ASSERT_EQ(l->SetLanguageActive(30), 30);
    EXPECT_EQ(l->GetLocale("settingssite"), "Сайт");     // second "settings" category: same prefix
    EXPECT_EQ(l->GetLocale("settingssound"), "Sound");   // no Russian text: the English row
    EXPECT_EQ(l->GetLocale("settingsrateNow"), "settingsrateNow");
    EXPECT_EQ(prefs.getInt("mk_languageZanuCenter", -1), 30);
}

TEST_F(LocalesTest, MalformedFilesAreReportedAndTheRestIsUsed) {
    std::vector<std::string> diagnostics;
    // A header column that is no code, a row without key, a key twice.
    const LocaleFile f = LocaleFile::Parse("#\tk\t10\tru\t30\r\nc\r\n\t\tx\r\n\ta\tA\t-\tА\r\n\ta\tB\r\n", diagnostics);
    // A bad header column keeps its place as -1. Dropping it would shift the later columns, and 30
    // would read the "-" meant for "ru".
    EXPECT_EQ(f._codes(), (std::vector<int>{10, -1, 30}));
    // The first column is the wanted language, the second the fallback. The same list of
    // diagnostics goes to both calls, so the count below covers both.
    const auto texts = f.Texts(f.ColumnOf(30), f.ColumnOf(10), diagnostics);
    // The first row of a repeated key wins; the second would have given "B" through the English
    // fallback.
    EXPECT_EQ(texts.at("ca"), "А");
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(diagnostics.size(), 4u); // header, no key, second "ca" lacks Russian, "ca" twice

    diagnostics.clear();
    const LocaleFile lf = LocaleFile::Parse("#\tk\t10\nc\n\ta\tA\n", diagnostics); // LF rows: one row
    EXPECT_TRUE(lf._entries().empty());
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_NE(diagnostics[0].find("CR LF"), std::string::npos);

    diagnostics.clear();
    LocaleFile::Parse(std::string(LocaleFile::kMaxBytes + 1, 'x'), diagnostics);
    EXPECT_EQ(diagnostics.size(), 1u);

    diagnostics.clear(); // a category ending in CR and a key starting with LF: no key holds a row end
    // Rows split at CR LF, which leaves the category "c\r" and the key "\nk". Joined they would
    // contain a row end, so that entry is dropped with one report, while "ok" under the same
    // category stays.
    const LocaleFile joined = LocaleFile::Parse("#\tk\t10\r\nc\r\r\n\t\nk\tA\r\n\tok\tB\r\n", diagnostics);
    ASSERT_EQ(joined._entries().size(), 1u);
    EXPECT_EQ(joined._entries()[0].key, "c\rok");
    EXPECT_EQ(diagnostics.size(), 1u);
}

TEST_F(LocalesTest, WithoutAFileEveryTextShowsItsKey) {
    Flags({"10_en.png"});
    ILocales* l = Locales::Create();
    // A flag alone makes no language available, yet the active language is still English.
    EXPECT_TRUE(l->_languagesAvailable().empty());
    EXPECT_EQ(l->GetLocale("settingsmusic"), "settingsmusic");
    EXPECT_EQ(l->GetLanguage(), 10);
}

TEST(ShippedLocales, TenLanguagesWithFlagsAndEveryKey) {
    const char* assets = std::getenv("CARWASH_ASSETS");
    // Stops here when the variable is unset, before the null pointer is used as a folder.
    ASSERT_NE(assets, nullptr);
    eng::Resources resources{assets};
    eng::MemoryPrefs prefs;
    eng::Resources::setCurrent(&resources);
    eng::Prefs::setCurrent(&prefs);
    Locales::Release();
    ILocales* l = Locales::Create();
    std::vector<std::string> keys = {"layoutsettings",   "layoutlegal",         "layoutsuport",
                                     "settingsmusic",    "settingssound",       "settingslanguage",
                                     "settingsmoreGames", "settingssite",       "settingsrateNow",
                                     "ButtonsLanguagelanChoose", "parentControltitle1", "parentControltitle2",
                                     "legalprivacyPolicy", "legaltermsOfUse",   "legallinkToSite",
                                     "profilesignIn",    "suportemail",         "adsinstall",
                                     "adsmarker"};
    ASSERT_GE(l->_languagesAvailable().size(), 10u);
    // Adds the key of each language's own name, such as "ButtonsLanguagelan30", so a new language
    // needs that text too.
    for (const auto& [code, extra] : l->_languagesAvailable()) keys.push_back("ButtonsLanguagelan" + std::to_string(code));
    bool rightToLeft = false;
    // Filled when the loop reaches code 10. The comparison below relies on English coming before
    // the other languages, since english[key] gives an empty string for a key not yet recorded.
    std::map<std::string, std::string> english;
    for (const auto& [code, extra] : l->_languagesAvailable()) {
        SCOPED_TRACE(code);
        ASSERT_EQ(l->SetLanguageActive(code), code);
        rightToLeft = rightToLeft || l->IsRightToLeft(code);
        for (const auto& key : keys) {
            const std::string text = l->GetLocale(key);
            // GetLocale returns the key itself when it finds no text, so equality means a missing
            // entry.
            EXPECT_NE(text, key);
            if (code == 10) {
                english[key] = text;
            } else if (key == "settingsmusic" || key == "adsmarker") {
                // A missing translation falls back to English and so passes the check against the
                // key; comparing with the English text is what reveals it.
                EXPECT_NE(text, english[key]); // translated, not copied
            }
        }
    }
    EXPECT_TRUE(rightToLeft);
    // Must come before the pointers are cleared and the local resources and preferences go out of
    // scope.
    Locales::Release();
    eng::Resources::setCurrent(nullptr);
    eng::Prefs::setCurrent(nullptr);
}
