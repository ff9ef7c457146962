/*
 * Keeps the single banner scenario and decides when its loaded banner is on screen. Two flags hold
 * what the game wants, started and paused, and a third says whether a banner is up. A load that
 * finishes while banners are wanted goes to Show, which hands the loader to the timer;
 * OnTimerFinish later drops that banner and loads the next. Full-screen ads use the static pause
 * and resume pair, which leaves a scenario that was never started alone.
 */
#include "sdk/ads/scenario_banner.h"

#include "sdk/ads/example_banner.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/thread_timer.h"

namespace zanu {
namespace {
std::unique_ptr<ScenarioBanner> g_instance;

EGravity FacadeGravity() {
    const IVariDarGet* v = VariDar::_thisGet();
    return v ? v->_eBannerGravity() : EGravity::BOTTOM;
}
} // namespace

bool UsesOwnNetworks() {
    const IVariDarGet* v = VariDar::_thisGet();
    return v && (v->_isCrossPromotion() || v->_isExchange() || v->_isZanuAdvertising());
}

ScenarioBanner::ScenarioBanner(eng::Component* _host) : Scenario(EAdUnitType::E::_BANNER, _host) {
    if (UsesOwnNetworks()) OwnAdLayouts::Get().Banner();
}

ScenarioBanner::~ScenarioBanner() {
    // The timer was given a pointer to this object's loader, so it must let go before the base
    // class destroys that loader.
    ThreadTimer* timer = ThreadTimer::_this();
    if (timer) timer->BannerStartTimer(nullptr);
}

ScenarioBanner* ScenarioBanner::_this() { return g_instance.get(); }

ScenarioBanner* ScenarioBanner::Create(eng::Component* _host) {
    if (!g_instance) g_instance = std::make_unique<ScenarioBanner>(_host);
    return g_instance.get();
}

void ScenarioBanner::Release() { g_instance.reset(); }

void ScenarioBanner::PauseUnderFullScreen() {
    ScenarioBanner* banner = g_instance.get();
    if (banner && banner->_isStartered()) banner->SetPause(true);
    if (IVariDar* v = VariDar::_this()) v->BannerSetFon(false);
}

void ScenarioBanner::ResumeAfterFullScreen() {
    ScenarioBanner* banner = g_instance.get();
    const bool bannerUp = banner && banner->_isStartered() && banner->SetPause(false);
    if (IVariDar* v = VariDar::_this()) v->BannerSetFon(bannerUp);
}

std::unique_ptr<IExampleAdUnit> ScenarioBanner::CreateTemplateAdUnit(EAdNetworkType::E _eAdNetworkType,
                                                                     const AdUnitIds* _adUnits) {
    return std::make_unique<ExampleBanner>(_eAdNetworkType, _adUnits, *this, FacadeGravity());
}

bool ScenarioBanner::Show() {
    // Set before the readiness check, so a banner asked for too early is still shown by OnLoaded
    // once it loads.
    m_isStartered = true;
    if (m_isShowing) return false;
    if (mc_adUnitLoader.ShowAdUnitReady() != EAdUnitStatus::_READY) {
        m_isShowing = false;
        return false;
    }
    m_isPause = false;
    m_isShowing = true;
    if (ThreadTimer* timer = ThreadTimer::_this()) timer->BannerStartTimer(&mc_adUnitLoader);
    return true;
}

void ScenarioBanner::OnLoaded() {
    if (m_isStartered && !m_isPause) Show();
}

bool ScenarioBanner::SetPause(bool _isPause) {
    if (!m_isStartered) return false;
    m_isPause = _isPause;
    if (!_isPause) return Show();
    Hide();
    return false;
}

void ScenarioBanner::Hide() {
    mc_adUnitLoader.Hide();
    m_isShowing = false;
}

void ScenarioBanner::SetGravity() {
    const EGravity gravity = FacadeGravity();
    for (auto& [network, unit] : md_adUnitExample) unit->SetGravity(gravity);
    if (UsesOwnNetworks()) OwnAdLayouts::Get().Banner().SetGravity(gravity);
}

void ScenarioBanner::OnTimerFinish() {
    // Cleared before the next load, because Show returns early while it is set and the new banner
    // would not appear.
    m_isShowing = false;
    if (mc_adUnitLoader.mi_exampleAdUnit) mc_adUnitLoader.mi_exampleAdUnit->Destroy();
    RunLoadNextAdUnit();
}

} // namespace zanu
