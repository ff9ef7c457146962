/*
 * Adds up frame time in a routine and, for each whole second, advances the active seconds, reports
 * the session time and counts down the banner. Create makes the one shared timer, but nothing is
 * counted until Init starts the routine on a host; time while paused is left out.
 */
#include "sdk/core/thread_timer.h"

#include <memory>

#include "engine/core/time.h"
#include "engine/flow/routine.h"

namespace zanu {
namespace {
std::unique_ptr<ThreadTimer> g_instance;
}

ThreadTimer::ThreadTimer(DL_OnSessionTime onSessionTime) : mDL_onSessionTime(std::move(onSessionTime)) {}

ThreadTimer* ThreadTimer::_this() { return g_instance.get(); }

ThreadTimer* ThreadTimer::Create(DL_OnSessionTime onSessionTime) {
    // A second call keeps the existing timer and ignores the new callback.
    if (!g_instance) g_instance = std::make_unique<ThreadTimer>(std::move(onSessionTime));
    return g_instance.get();
}

void ThreadTimer::Release() { g_instance.reset(); }

void ThreadTimer::Init(eng::Component& host) {
    m_host = &host;
    m_isRun = true;
    m_routine = host.startRoutine(Run());
}

void ThreadTimer::Stop() {
    m_isRun = false;
    if (m_host) m_host->stopAllRoutines();
    m_routine = {};
}

int ThreadTimer::GetActiveTimeInSecond(int _addTime) {
    m_activeTimeSecond += _addTime;
    return m_activeTimeSecond;
}

void ThreadTimer::SetSessionPeriod(int _period) { m_sessionSendPeriod = _period; }
void ThreadTimer::OnAppPause(bool _isPause) { m_isAppPause = _isPause; }
void ThreadTimer::BannerStartTimer(IBannerTimer* _banner) { mc_adUnitLoader = _banner; }

void ThreadTimer::BannerFinishTimer() {
    // The next OneSecond takes 0 down to -1, which ends the banner if it is showing.
    if (mc_adUnitLoader) mc_adUnitLoader->SetShowTime(0);
}

eng::Routine ThreadTimer::Run() {
    co_await eng::nextFrame();
    while (m_isRun) {
        if (!m_isAppPause) {
            m_timeSecOne += eng::Time::current().deltaTime;
            if (m_timeSecOne > 1.0f) {
                // The remainder is kept: 0.6 + 0.6 leaves 0.2 towards the next second. A long
                // frame is caught up by one second per frame.
                m_timeSecOne -= 1.0f;
                OneSecond();
            }
        }
        co_await eng::nextFrame();
    }
}

void ThreadTimer::OneSecond() {
    m_activeTimeSecond += 1;
    // With a period of 13, reports fall at 13, 26 and so on; a period of 0 or less sends none.
    if (m_sessionSendPeriod > 0 && m_activeTimeSecond - m_sessionTime >= m_sessionSendPeriod) {
        m_sessionTime += m_sessionSendPeriod;
        if (mDL_onSessionTime) mDL_onSessionTime(m_sessionTime);
    }
    if (mc_adUnitLoader && mc_adUnitLoader->_isBannerShowing()) {
        const int left = mc_adUnitLoader->GetShowTime() - 1;
        mc_adUnitLoader->SetShowTime(left);
        if (left <= 0) {
            // Stored before the callback, so that a display time set inside OnTimerFinish is not
            // overwritten.
            mc_adUnitLoader->SetShowTime(-1);
            mc_adUnitLoader->OnTimerFinish();
        }
    }
}

} // namespace zanu
