// The app-quit and rate-app dialogs on a started SDK, driven by taps.
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/fake_http.h"
#include "sdk/core/thread_timer.h"
#include "sdk/core/zanu_center.h"
#include "sdk/net/t_rate.h"
#include "sdk/ui/app_quit_texts.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/layout_app_quit.h"
#include "sdk/ui/layout_rate_app.h"
#include "sdk/ui/rate_app_titles.h"
#include "tests/unit/sdk_ui/sdk_ui_fixture.h"

using namespace zanu;
using zanu::test::StartedSdk;

// A language code without a row of its own gets the English one in both tables, so 42 gives "Exit
// the game." here and "Rate now!" among the titles. No SDK has to be started for this.
TEST(DialogTables, QuitRowsFollowTheSystemLanguageAndRateTitlesTheirSizes) {
    EXPECT_EQ(AppQuitTexts::OwnRowCount(), 34);
    EXPECT_EQ(RateAppTitle::OwnRowCount(), 20);
    // Catalan, Hindi and unknown take the English row; German has its own.
    for (int code : {5, 42, 43, 10}) EXPECT_EQ(AppQuitTexts::For(code).title, "Exit the game.") << code;
    EXPECT_EQ(AppQuitTexts::For(15).proceed, "Weiter");
    // The cast truncates, so 100 accepts a size from 0.2 to just under 0.202, and the 37 below one
    // from 0.074 to just under 0.076.
    EXPECT_EQ(static_cast<int>(RateAppTitle::GetTitleSize(16, false).size * 500), 100); // Greek
    EXPECT_EQ(static_cast<int>(RateAppTitle::GetTitleSize(16, true).size * 500), 37);
    EXPECT_EQ(RateAppTitle::GetTitleSize(42, true).text, "Rate now!");
}

namespace {
class Dialogs : public StartedSdk {};
} // namespace

TEST_F(Dialogs, QuitAsksInTheSystemLanguageAndAnswersOnlyWhatWasTapped) {
    eng::Device::instance().setSystemLanguage(5); // Catalan: the English row, whatever the SDK's language
    // Collects the answers of all three questions in this test. After the first the whole vector
    // is compared, later just its last entry. That is enough because the expected answers
    // alternate: a callback that did not run would leave the previous, different answer at the
    // back.
    std::vector<EButtonResponse> answers;
    ZanuCenter::_thisExtra()->AppQuitTry([&](EButtonResponse r) { answers.push_back(r); });
    LayoutAppQuit* dialog = LayoutAppQuit::_this();
    ASSERT_NE(dialog, nullptr);
    frames();
    EXPECT_TRUE(dialog->_isShown());
    EXPECT_EQ(dialog->mh_textTitle1->text, "Exit the game.");
    EXPECT_TRUE(ColliderForMainCameraGames::_thisBlockers()->mh_colliderFullScreen_2D->node().activeSelf());

    // The button texts are anchored at their right ends: the left half of continue is continue,
    // and quit sits to its left.
    eng::TextMesh& cont = *dialog->mh_textButContinue;
    const float w = cont.measureWidth(cont.text);
    // The text runs from x - w to x, so this point lies a quarter of the width inside its right
    // end.
    Tap(cont.node().position() + eng::Vec3{-0.25f * w, 0, 0});
    EXPECT_EQ(answers, (std::vector<EButtonResponse>{EButtonResponse::_LAITER}));
    EXPECT_FALSE(dialog->_isShown());
    EXPECT_FALSE(ColliderForMainCameraGames::_thisBlockers()->mh_colliderFullScreen_2D->node().activeSelf());

    ZanuCenter::_thisExtra()->AppQuitTry([&](EButtonResponse r) { answers.push_back(r); });
    frames();
    eng::TextMesh& quit = *dialog->mh_textButAppQuit;
    // Quit's right end must lie left of where continue begins: with continue at x = 1 and w = 0.8
    // that means below 0.2, so the two texts cannot overlap.
    EXPECT_LT(quit.node().position().x, cont.node().position().x - w);
    Tap(quit.node().position() + eng::Vec3{-0.5f * quit.measureWidth(quit.text), 0, 0});
    EXPECT_EQ(answers.back(), EButtonResponse::_YES);

    ZanuCenter::_thisExtra()->AppQuitTry([&](EButtonResponse r) { answers.push_back(r); });
    frames();
    // The back key counts as postponing: it gives the same answer as continue and closes the
    // dialog.
    input.push(eng::InputEvent::back());
    frames();
    EXPECT_EQ(answers.back(), EButtonResponse::_LAITER);
    EXPECT_FALSE(dialog->_isShown());
}

TEST_F(Dialogs, RateReportsTheStarsAndAnyCloseAnswersAndResumesTheTimer) {
    std::vector<EButtonResponse> answers;
    ASSERT_TRUE(ZanuCenter::_thisExtra()->RateApp([&](EButtonResponse r) { answers.push_back(r); }));
    // A second request is refused while the dialog is open. Its callback would add _ESC, so if it
    // ran, the comparison with a single _YES below would fail.
    EXPECT_FALSE(ZanuCenter::_thisExtra()->RateApp([&](EButtonResponse) { answers.push_back(EButtonResponse::_ESC); }));
    LayoutRateApp* dialog = LayoutRateApp::_this();
    EXPECT_TRUE(ThreadTimer::_this()->_isAppPause());
    frames();
    // Taken before the tap, so that a longer list afterwards points to a request caused by it.
    const std::size_t before = sdk->http().sent().size();
    Tap(dialog->mhl_spRenStars[3].m_spRen->node().position()); // four stars
    EXPECT_EQ(answers, (std::vector<EButtonResponse>{EButtonResponse::_YES}));
    EXPECT_FALSE(ThreadTimer::_this()->_isAppPause());
    EXPECT_FALSE(dialog->node().activeSelf());
    // The answer and the timer are checked straight after the tap, while the request gets three
    // more frames to go out.
    frames(3);
    ASSERT_GT(sdk->http().sent().size(), before);
    const eng::HttpRequest& sent = sdk->http().sent().back().request;
    EXPECT_NE(sent.url.find("/api"), std::string::npos);
    bool fourStars = false;
    // Searches the values alone, so the test does not depend on the name of the form field.
    for (const auto& [key, value] : sent.formFields) fourStars = fourStars || value == "4";
    EXPECT_TRUE(fourStars);

    ASSERT_TRUE(ZanuCenter::_thisExtra()->RateApp([&](EButtonResponse r) { answers.push_back(r); }));
    frames();
    const std::size_t beforeCancel = sdk->http().sent().size();
    Tap(dialog->mh_close.m_spRen->node().position());
    EXPECT_EQ(answers.back(), EButtonResponse::_LAITER); // a cancel answers: nothing stays paused
    EXPECT_FALSE(ThreadTimer::_this()->_isAppPause());
    // The same wait as after the rating, so a request would have had time to appear.
    frames(3);
    EXPECT_EQ(sdk->http().sent().size(), beforeCancel) << "a cancel is no rating: the services hear nothing";
    EXPECT_TRUE(ZanuCenter::_thisExtra()->RateApp(nullptr));
}

TEST_F(Dialogs, EnoughStarsOpenTheStoreOnlyAfterTheParentalGate) {
    // `opened` is the number of links the case adds. `answerRight` is read only where the gate
    // appears, so it has no effect in the first and last rows.
    struct Case {
        const char* name;
        int stars;
        bool answerRight, gateOn;
        std::size_t opened;
    };
    const Case cases[] = {
        {"too few stars ask nothing", 3, true, true, 0},
        {"a right answer opens the store", 5, true, true, 1},
        {"the close button opens nothing", 5, false, true, 0},
        {"the gate switched off opens at once", 4, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRate::MIN_COUNT_STAR_FOR_SHOW = 4; // the services' threshold "R" (each reply sets it again)
        LayoutParentalGate::SetGuardsLinks(c.gateOn);
        // The list of opened links keeps growing from case to case, so each case is measured
        // against its own starting count.
        const std::size_t before = app.openedUrls().size();
        ASSERT_TRUE(ZanuCenter::_thisExtra()->RateApp(nullptr));
        frames();
        Tap(LayoutRateApp::_this()->mhl_spRenStars[c.stars - 1].m_spRen->node());
        EXPECT_FALSE(LayoutRateApp::_this()->_isOpen());
        if (c.gateOn && c.stars >= 4) {
            ASSERT_NE(LinkGate(), nullptr);
            EXPECT_EQ(app.openedUrls().size(), before);
            AnswerLinkGate(c.answerRight, !c.answerRight);
            UntilLinkGateGone();
        } else {
            EXPECT_EQ(LinkGate(), nullptr);
        }
        // Has to stop the test on a mismatch, because back() below needs a list that is not empty.
        ASSERT_EQ(app.openedUrls().size(), before + c.opened);
        if (c.opened) {
            EXPECT_NE(app.openedUrls().back().url.find("details?id="), std::string::npos);
        }
        EXPECT_FALSE(ThreadTimer::_this()->_isAppPause());
    }
    // Both settings are static and outlive this test, so they are put back for the tests that run
    // after it.
    LayoutParentalGate::SetGuardsLinks(true);
    TRate::ResetStatics();
}
