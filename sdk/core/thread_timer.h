#pragma once
// The SDK's once-per-second clock: a routine stepped every frame on the SDK
// root object (not a thread). It counts active seconds, reports the session
// time every period and ends a banner's display time.
#include <functional>

#include "engine/core/component.h"
#include "sdk/core/i_banner_timer.h"

namespace zanu {

class ThreadTimer {
public:
    using DL_OnSessionTime = std::function<void(int _sessionSeconds)>;

    /// `onSessionTime` sends the session time (the transport's request).
    explicit ThreadTimer(DL_OnSessionTime onSessionTime);

    static ThreadTimer* _this();
    static ThreadTimer* Create(DL_OnSessionTime onSessionTime);
    static void Release();

    /// Starts the routine on `host` (the SDK root object's component).
    void Init(eng::Component& host);
    /// Ends the routine and every routine of the host.
    void Stop();
    /// Adds to the active seconds and returns the total.
    int GetActiveTimeInSecond(int _addTime);
    void SetSessionPeriod(int _period);
    void OnAppPause(bool _isPause);
    /// The banner whose display time counts down (kept for the process's life).
    void BannerStartTimer(IBannerTimer* _banner);
    /// Ends the banner's display at the next second.
    void BannerFinishTimer();

    bool _isRun() const { return m_isRun; }
    bool _isAppPause() const { return m_isAppPause; }
    int _sessionSendPeriod() const { return m_sessionSendPeriod; }
    int _sessionTime() const { return m_sessionTime; }

private:
    eng::Routine Run();
    void OneSecond();

    DL_OnSessionTime mDL_onSessionTime;
    eng::Component* m_host = nullptr;
    eng::RoutineHandle m_routine;
    float m_timeSecOne = 0;
    int m_activeTimeSecond = 0;
    int m_sessionTime = 0;
    int m_sessionSendPeriod = 13;
    IBannerTimer* mc_adUnitLoader = nullptr;
    bool m_isRun = true;
    bool m_isAppPause = false;
};

} // namespace zanu
