/*
 * Steps a ThreadTimer through simulated frames and checks the seconds it counts and what it does
 * with them. Counted seconds add up to a session total, which goes to the callback at each full
 * period, and they also take time off a showing banner. A pause stops both without losing what was
 * counted. Init attaches the timer to the fixture's host, so nothing counts before it, and Stop
 * ends the counting.
 */
#include <gtest/gtest.h>

#include "sdk/core/thread_timer.h"
#include "tests/unit/sdk/sdk_fixture.h"

using namespace zanu;
using zanu::test::SdkTest;

namespace {
// The timer writes its countdown back through SetShowTime, so the test can read the remaining
// seconds straight from showTime.
struct Banner : IBannerTimer {
    bool showing = true;
    int showTime = 3;
    int finished = 0;
    bool _isBannerShowing() const override { return showing; }
    int GetShowTime() const override { return showTime; }
    void SetShowTime(int s) override { showTime = s; }
    void OnTimerFinish() override { ++finished; }
};
} // namespace

TEST_F(SdkTest, TimerReportsCumulativeSessionTimeEveryPeriodOfActiveTime) {
    std::vector<int> reports;
    ThreadTimer timer([&](int s) { reports.push_back(s); });
    timer.SetSessionPeriod(10);
    timer.Init(*host);
    // The half second keeps the check away from a boundary: 25 whole seconds hold two periods of
    // 10.
    runSeconds(25.5f);
    EXPECT_EQ(reports, (std::vector<int>{10, 20}));
    timer.OnAppPause(true);
    runSeconds(30);
    EXPECT_EQ(reports, (std::vector<int>{10, 20}));
    EXPECT_EQ(timer.GetActiveTimeInSecond(0), 25);
    timer.OnAppPause(false);
    // The total goes on from 25 after the pause and reaches 30, which gives the third report.
    runSeconds(5.2f);
    EXPECT_EQ(reports, (std::vector<int>{10, 20, 30}));
    timer.Stop();
    runSeconds(20);
    EXPECT_EQ(reports.size(), 3u);
    // The argument is added to the total: 30 counted seconds plus 2. The 20 s after Stop add
    // nothing.
    EXPECT_EQ(timer.GetActiveTimeInSecond(2), 32);
}

TEST_F(SdkTest, TimerCountsDownTheShowingBannerAndPauses) {
    ThreadTimer timer(nullptr);
    Banner banner;
    timer.BannerStartTimer(&banner);
    timer.Init(*host);
    runSeconds(2.5f);
    EXPECT_EQ(banner.showTime, 1);
    timer.OnAppPause(true);
    runSeconds(5);
    EXPECT_EQ(banner.showTime, 1);
    EXPECT_EQ(banner.finished, 0);
    timer.OnAppPause(false);
    runSeconds(1.1f);
    // One more counted second ends the display, and the finished banner is left at -1, not 0.
    EXPECT_EQ(banner.showTime, -1);
    EXPECT_EQ(banner.finished, 1);
    // Not showing: nothing counts. A click ends the display at the next second.
    banner.showTime = 30;
    banner.showing = false;
    runSeconds(3);
    EXPECT_EQ(banner.showTime, 30);
    banner.showing = true;
    // 30 seconds are still left here, so only this call can explain the second finish.
    timer.BannerFinishTimer();
    runSeconds(1.1f);
    EXPECT_EQ(banner.finished, 2);
}

TEST_F(SdkTest, SessionTimeGoesOutThroughTheTransport) {
    NetRequest& net = StartTransport();
    ThreadTimer timer([&](int s) { net.SendSessionTime(s); });
    timer.SetSessionPeriod(10);
    timer.Init(*host);
    http.setResponder([](const eng::HttpRequest&) { return eng::FakeHttp::okResponse("{}"); });
    runSeconds(21);
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_EQ(Field(sentAt(0), "TimerSec"), "10");
    EXPECT_EQ(Field(sentAt(1), "TimerSec"), "20");
}

TEST_F(SdkTest, TimerCountsASecondOnceMoreThanOneHasPassedAfterItsFirstFrame) {
    ThreadTimer timer(nullptr);
    frames(1, 0.25f); // a frame time is already there when the timer starts: its first frame only waits
    timer.Init(*host);
    const struct {
        int frames;
        int seconds;
    } cases[] = {{4, 0}, {1, 1}, {3, 1}, {1, 2}}; // 4 x 0.25 s is exactly 1 s: not yet more than one
    // The rows are steps on one timer, so frames add up: the first second counts at frame 5 and
    // the second at frame 9. The 0.25 s beyond a second is carried over; starting again from zero
    // would need five more frames instead of four.
    for (const auto& c : cases) {
        frames(c.frames, 0.25f);
        EXPECT_EQ(timer.GetActiveTimeInSecond(0), c.seconds) << "after " << c.frames << " more frames";
    }
}
