#pragma once
// The banner scenario: shows the loaded banner once the game has asked for
// banners (and not paused them), and moves on when its display time is over.
#include "sdk/ads/scenario.h"

namespace zanu {

class ScenarioBanner : public Scenario {
public:
    explicit ScenarioBanner(eng::Component* _host);
    ~ScenarioBanner() override;

    static ScenarioBanner* _this();
    static ScenarioBanner* Create(eng::Component* _host);
    static void Release();
    /// A full-screen panel or ad goes up: the banner the game asked for is paused (hidden) and
    /// its background strip hidden. Nothing when there is no banner scenario or it never started.
    static void PauseUnderFullScreen();
    /// That panel or ad is gone: the banner resumes and its strip shows exactly when it shows again.
    static void ResumeAfterFullScreen();

    /// Marks banners as wanted; true when a banner is now showing.
    bool Show();
    void Hide();
    /// False when banners were never asked for; else pauses (hides) or resumes (Show's result).
    bool SetPause(bool _isPause);
    /// Every unit and the own banner layout take the facade's gravity.
    void SetGravity();
    /// A banner unit finished loading.
    void OnLoaded();
    /// Display time over (or banner clicked): this banner goes and the next loads.
    void OnTimerFinish() override;

    bool _isShowing() const { return m_isShowing; }
    bool _isStartered() const { return m_isStartered; }
    bool _isPause() const { return m_isPause; }
    bool _isBannerShowing() const override { return m_isShowing; }

protected:
    std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E _eAdNetworkType,
                                                         const AdUnitIds* _adUnits) override;

private:
    bool m_isShowing = false;
    bool m_isStartered = false;
    bool m_isPause = false;
};

/// True when the build allows any own network (0, 1, 2): the own-ad layouts are needed.
bool UsesOwnNetworks();

} // namespace zanu
