// The settings panel driven by taps on a started SDK: gate failed and passed, switches, links,
// the language list and its button with one language, closing, and the tab strip in a right-to-left language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

#include "sdk/core/zanu_center.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/frame_settings.h"
#include "sdk/ui/frame_settings_language.h"
#include "sdk/ui/frames.h"
#include "sdk/ui/layout_settings.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"
#include "tests/unit/sdk_ui/sdk_ui_fixture.h"

using namespace zanu;

namespace {

// Taps take the settings panel along its whole path: opening fades in and shows the parental gate,
// the right digit leads on to the settings page, and closing fires the closing callbacks. Fades,
// slides and shakes run over frames, so the tests wait with seconds() before they look at the page
// or tap it, and a tap that comes too early is dropped. The helpers read the UI's singletons anew
// at each call, and events records the order of the callbacks. Some tests skip the gate and create
// the panel directly to check its arrangement.
class SettingsPanel : public zanu::test::StartedSdk {
protected:
    std::vector<std::string> events;

    void Open() {
        // The first callback comes twice in a full run, with false once the panel is up and with
        // true when it closes; "finish" follows last.
        ZanuCenter::_this()->LoadScenaSetting([this](bool closed) { events.push_back(closed ? "closed" : "shown"); },
                                              [this] { events.push_back("finish"); });
    }
    // Null while no page is active, for instance during the fade-in, or when Frames does not exist
    // yet.
    AFrame* Shown() { return Frames::_this() ? Frames::_this()->_frameActive() : nullptr; }
    // Finds the button with the answer, or for false the first one with another number. Ask again
    // after each question, since the answer changes with it.
    ButtonFrameParentControl* Digit(bool right) {
        FrameParentControl* gate = FrameParentControl::_this();
        for (auto& d : gate->ml_butFrameParentControl)
            if ((d->_number() == gate->_rndAnswer()) == right) return d.get();
        return nullptr;
    }
    eng::Node& SettingsButton(const char* name) {
        return *FrameSettings::_this()->node().find(std::string("Buttons/") + name);
    }
    /// Opens the panel and answers the gate: the settings page is up.
    void OpenSettingsPage() {
        Open();
        // Covers the fade and the gate's slide-in; a digit tapped earlier would not count.
        seconds(3.0f);
        Tap(Digit(true)->node());
        seconds(3.0f);
        // This ASSERT ends only the helper. The calling test goes on, with the failure recorded.
        ASSERT_EQ(Shown(), FrameSettings::_this());
    }
};

} // namespace

TEST_F(SettingsPanel, TheGateKeepsTheChildOutUntilTheSumIsRightThenThePageWorks) {
    Open();
    // The game is blocked from the moment of opening, before the fade has finished.
    EXPECT_TRUE(ColliderForMainCameraGames::_thisBlockers()->mh_colliderFullScreen_2D->node().activeSelf());
    seconds(0.5f);
    EXPECT_TRUE(events.empty()); // still fading to black
    seconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    EXPECT_EQ(Shown(), nullptr); // no page while fading in
    Tap(Digit(true)->node());    // dropped: nothing shown yet
    seconds(1.0f);
    FrameParentControl* gate = FrameParentControl::_this();
    ASSERT_EQ(Shown(), gate);
    seconds(1.0f); // the gate's slide-in

    Tap(Digit(false)->node());
    // A wrong digit keeps the gate up and brings a new question, so the caption is back to "?".
    seconds(1.2f); // shake, pause, a new question
    EXPECT_EQ(Shown(), gate);
    EXPECT_EQ(gate->mh_textNumber_answer->text, "?");

    Tap(Digit(true)->node());
    seconds(0.4f);
    // Read during the pause after a right digit, while the gate still shows the answer in place of
    // the "?".
    EXPECT_EQ(gate->mh_textNumber_answer->text, std::to_string(gate->_rndAnswer()));
    seconds(2.5f); // pop, pause, slide-out
    ASSERT_EQ(Shown(), FrameSettings::_this());

    EXPECT_TRUE(ZanuCenter::_this()->GetMusic());
    Tap(SettingsButton("Music"));
    seconds(0.3f);
    EXPECT_FALSE(ZanuCenter::_this()->GetMusic());
    // The stored flag is inverted: 1 means music off. The default of -1 would show that nothing
    // was written.
    EXPECT_EQ(prefs.getInt("mk_musicZanuSetting", -1), 1);

    Tap(SettingsButton("MoreGames"));
    seconds(0.4f);
    ASSERT_EQ(app.openedUrls().size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a prefix check.
    EXPECT_EQ(app.openedUrls()[0].url.rfind("market://search?q=pub:", 0), 0u);

    Tap(SettingsButton("Language"));
    seconds(1.2f);
    FrameSettingsLanguage* list = FrameSettings::_this()->mc_frameSettingsLanguage.get();
    ASSERT_TRUE(list->node().activeInHierarchy());
    ButtonSettingsLanguage* russian = nullptr;
    for (auto& item : list->ml_buttonSetingLanguageItems)
        if (item->_languageID() == 30) russian = item.get();
    ASSERT_NE(russian, nullptr);
    Tap(russian->node());
    seconds(0.4f);
    EXPECT_EQ(Locales::_this()->GetLanguage(), 30);
    EXPECT_EQ(list->mh_textTitle->text, "Выберите язык"); // the list at once
    // Held across the language change to show that the list switches its texts at once and the
    // page behind it only after the back button.
    ButtonSetting* site = FrameSettings::_this()->mmh_buttons[2].get();
    EXPECT_EQ(site->mh_text->text, "Our website"); // the page only after back
    Tap(list->mc_ysButBack.m_spRen->node());
    seconds(1.0f);
    EXPECT_EQ(site->mh_text->text, "Наш сайт");
    EXPECT_FALSE(list->node().activeSelf());

    Tap(LayoutSettings::_this()->mc_ysButPlay.m_spRen->node());
    seconds(2.0f);
    // The single "shown" dates from the opening; closing adds the other two.
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "closed", "finish"}));
    EXPECT_FALSE(LayoutSettings::_this()->node().activeSelf());
    EXPECT_FALSE(ColliderForMainCameraGames::_thisBlockers()->mh_colliderFullScreen_2D->node().activeSelf());
}

TEST_F(SettingsPanel, TheGateAsksASumOfTwoDifferentNumbersWhoseAnswerIsTheOneItAccepts) {
    Open();
    seconds(3.0f);
    FrameParentControl* gate = FrameParentControl::_this();
    ASSERT_EQ(Shown(), gate);
    // Questions are random, so many are drawn to make a rare bad one likely to turn up.
    for (int question = 0; question < 40; ++question) {
        SCOPED_TRACE(question);
        const int a = std::stoi(gate->mh_textNumber_1->text), b = std::stoi(gate->mh_textNumber_2->text);
        EXPECT_NE(a, b);
        EXPECT_EQ(a + b, gate->_rndAnswer()) << "the sum shown is not the answer taken";
        EXPECT_GE(a + b, 5);
        EXPECT_LE(a + b, 9);
        // A set drops duplicates, so equal counts mean that all digits offered are different.
        std::set<int> digits;
        for (auto& d : gate->ml_butFrameParentControl) digits.insert(d->_number());
        EXPECT_EQ(digits.size(), gate->ml_butFrameParentControl.size()) << "the digits offered are distinct";
        EXPECT_EQ(digits.count(a + b), 1u) << "the sum is among them";
        // Draws the next question directly, without a tap or any waiting.
        gate->InitLocal();
    }
}

TEST_F(SettingsPanel, ClosingTheGateClosesThePanelAndTheNextOpeningAsksAgain) {
    Open();
    seconds(3.0f);
    FrameParentControl* gate = FrameParentControl::_this();
    ASSERT_EQ(Shown(), gate);
    Tap(gate->mc_ysButBack.m_spRen->node());
    seconds(0.3f);
    EXPECT_EQ(gate->mh_textNumber_answer->text, "-99");
    seconds(3.0f);
    // Closing at the gate gives the same callbacks as closing from the settings page.
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "closed", "finish"}));

    events.clear();
    Open();
    seconds(3.0f);
    // The gate object is used again, so the "?" below shows that its "-99" from the last closing
    // was reset.
    EXPECT_EQ(Shown(), gate);
    EXPECT_EQ(gate->mh_textNumber_answer->text, "?");
}

TEST_F(SettingsPanel, LanguageItemsTakeTwoColumnsInLandscapeAndOneInPortrait) {
    // Creates the panel without opening it, so no gate or fade stands in the way.
    LayoutSettings::Create();
    FrameSettingsLanguage* list = FrameSettings::_this()->mc_frameSettingsLanguage.get();
    ASSERT_GE(list->ml_buttonSetingLanguageItems.size(), 5u);
    auto at = [&](std::size_t i) { return list->ml_buttonSetingLanguageItems[i]->node().localPosition(); };
    list->SetOrientationLandscape();
    // Items fill the rows from left to right, with columns at -0.55 and 0.55 and rows 0.25 apart.
    // Item 3 is second in the second row: 0.55 and -0.61 - 0.25 = -0.86.
    const float landscape[5][2] = {{-0.55f, -0.61f}, {0.55f, -0.61f}, {-0.55f, -0.86f}, {0.55f, -0.86f}, {-0.55f, -1.11f}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(at(i).x, landscape[i][0]) << i;
        EXPECT_FLOAT_EQ(at(i).y, landscape[i][1]) << i;
    }
    list->SetOrientationPortrait();
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(at(i).x, 0) << i;
        // One item per row: item 4 lies at -0.68 - 4 x 0.25 = -1.68.
        EXPECT_NEAR(at(i).y, -0.68f - 0.25f * i, 1e-5f) << i;
    }
    // The chosen language's item is the active one, in the active colour.
    ASSERT_NE(list->_active(), nullptr);
    EXPECT_EQ(list->_active()->_languageID(), 10);
    EXPECT_EQ(list->_active()->mh_sprBG.m_spRen->color, Layouts::_this()->GetButtonColorActive());
}

TEST_F(SettingsPanel, WithOneLanguageTheLanguageButtonIsGreyAndOpensNoList) {
    // The localisation rebuilt on a locale file with the English column and its flag only.
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("one_language_" + std::to_string(::getpid()));
    fs::create_directories(dir / Locales::kFlagFolder);
    // The stream is a temporary, so the file is closed and complete at the end of this statement.
    // Binary mode keeps the line ends as written.
    std::ofstream(dir / Locales::kLocalePath, std::ios::binary) << "#\tkey\t10\r\nsettings\r\n\tsettingsmusic\tMusic\r\n";
    std::ofstream(dir / Locales::kFlagFolder / "10_en.svg") << "";
    eng::Resources oneLanguage{dir};
    // The order matters: the old localisation goes, the small resources become current, Create
    // reads them, and the shipped ones return before the folder is deleted and the local object
    // ends.
    Locales::Release();
    eng::Resources::setCurrent(&oneLanguage);
    Locales::Create();
    eng::Resources::setCurrent(&resources);
    fs::remove_all(dir);
    ASSERT_EQ(Locales::_this()->_languagesAvailable().size(), 1u);

    OpenSettingsPage();
    ButtonSetting* language = FrameSettings::_this()->mmh_buttons[0].get();
    EXPECT_EQ(language->mc_yIamgeWhithBox.m_spRen->color, Layouts::_this()->GetButtonColorDisabled());
    Tap(SettingsButton("Language"));
    // As long as the list takes to open in the test with many languages, so a list that did open
    // would be seen.
    seconds(1.2f);
    EXPECT_FALSE(FrameSettings::_this()->mc_frameSettingsLanguage->node().activeSelf());
    EXPECT_EQ(Shown(), FrameSettings::_this());
}

TEST_F(SettingsPanel, WithManyLanguagesTheLanguageButtonIsInTheActiveColour) {
    OpenSettingsPage();
    ButtonSetting* language = FrameSettings::_this()->mmh_buttons[0].get();
    EXPECT_EQ(language->mc_yIamgeWhithBox.m_spRen->color, Layouts::_this()->GetButtonColorActive());
}

TEST_F(SettingsPanel, InARightToLeftLanguageTheTabStripRunsFromTheRight) {
    LayoutSettings* panel = LayoutSettings::Create();
    auto screenX = [&](const eng::Node& n) { return Layouts::_this()->_camera()->worldToScreen(n.position()).x; };
    // The return type is spelled out so that the lambda gives a reference to the node and not a
    // copy.
    auto tab = [&](std::size_t i) -> eng::Node& { return panel->ml_buttonFrame[i]->node(); };
    for (int language : {10, 1}) {
        // Both the locale and the layouts get the language before the orientation calls below
        // arrange the strip again.
        Locales::_this()->SetLanguageActive(language);
        Layouts::_thisLayouts()->SetLanguage(language);
        for (bool landscape : {true, false}) {
            if (landscape) panel->SetOrientationLandscape();
            else panel->SetOrientationPortrait();
            const bool rtl = language == 1;
            SCOPED_TRACE(std::string(rtl ? "right-to-left" : "left-to-right") + (landscape ? ", landscape" : ", portrait"));
            // The settings tab comes first in reading order, the close button last.
            EXPECT_EQ(screenX(tab(0)) > screenX(tab(1)), rtl);
            const float close = screenX(panel->mc_ysButPlay.m_spRen->node());
            // 640 is the middle of the 1280 px screen. It holds for portrait too, as only the
            // panel's arrangement changes here and not the screen size.
            EXPECT_EQ(close < 640, rtl);
        }
    }
}
