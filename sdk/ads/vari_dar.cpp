/*
 * Forwards the game's ad calls to the banner, interstitial and reward scenarios, guarded by the
 * flag that says whether the type is in use. When the flag is off or the scenario does not exist
 * yet, the call gets a fixed answer here. One published component serves as the facade, and the
 * scenarios read their settings back through it.
 */
#include "sdk/ads/vari_dar.h"

#include "engine/core/ref.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/ads/scenario_interstitial.h"
#include "sdk/ads/scenario_reward.h"
#include "sdk/core/center.h"

namespace zanu {
namespace {
eng::Ref<VariDar> g_instance;
} // namespace

IVariDar* VariDar::_this() { return g_instance.get(); }
IVariDarGet* VariDar::_thisGet() { return g_instance.get(); }

void VariDar::Publish() {
    // The first component published stays the facade until it is released or destroyed; later
    // calls change nothing.
    if (!g_instance) g_instance = eng::Ref<VariDar>(this);
}

void VariDar::Release() { g_instance.reset(); }

void VariDar::onDestroy() {
    // Another VariDar being destroyed must not withdraw the published one.
    if (g_instance.get() == this) g_instance.reset();
}

std::string VariDar::GetPackageName() const {
    // A name of five characters or fewer counts as not filled in: "a.b.c" gives the application's
    // identifier, "com.ab" is used as it is.
    auto orOwn = [&](const std::string& name) { return name.size() <= 5 ? m_applicationIdentifier : name; };
    switch (me_storeType) {
    case EStoreType::_GOOGLE_PLAY: return orOwn(m_GooglePlay_PackageName);
    case EStoreType::_AMAZON: return orOwn(m_Amazon_PackageName);
    // The Huawei and Apple ids have no such fallback and are returned even when empty.
    case EStoreType::_HUAWEI: return m_Huawei_AppID;
    case EStoreType::_APPLE: return m_Apple_AppID;
    }
    return m_applicationIdentifier;
}

void VariDar::BannerSetFon(bool _isShow) {
    m_isBackground = _isShow;
    OwnAdLayouts::Get().BannerFon().SetFon(_isShow);
}

void VariDar::BannerFonColor(eng::Color _color) {
    m_backgroungColor = _color;
    OwnAdLayouts::Get().BannerFon().SetColor(_color);
}

bool VariDar::BannerShow() {
    ScenarioBanner* banner = m_bannerIsUse ? ScenarioBanner::_this() : nullptr;
    return banner && banner->Show();
}

void VariDar::BannerHide() {
    if (ScenarioBanner* banner = m_bannerIsUse ? ScenarioBanner::_this() : nullptr) banner->Hide();
}

void VariDar::BannerSetGravity(EGravity _eGravity) {
    // Stored before the scenario is told, because ScenarioBanner::SetGravity takes no argument and
    // reads the value back from the facade.
    me_bannerGravity = _eGravity;
    OwnAdLayouts::Get().BannerFon().SetGravity(_eGravity);
    if (ScenarioBanner* banner = m_bannerIsUse ? ScenarioBanner::_this() : nullptr) banner->SetGravity();
}

float VariDar::BannerGetHeight() {
    if (!m_bannerIsUse) return 0;
    ICenter* center = Center::_this();
    return center ? center->BannerGetHeight() : 0.0f;
}

void VariDar::InterstitialSetPeriodShow(int _periodShow) {
    // Zero and negative values keep the current period, so a period once set cannot be switched
    // off here.
    if (_periodShow > 0) m_interstitialPeriodShow = _periodShow;
}

EAdUnitStatus VariDar::IsInterstitialReady() {
    ScenarioInterstitial* inter = m_interstitialIsUse ? ScenarioInterstitial::_this() : nullptr;
    return inter ? inter->IsReady() : EAdUnitStatus::_NOT_USED;
}

void VariDar::InterstitialShow(DL_OnInterstitialBeforeShow _onBefore, DL_OnInterstitialClosed _onClosed) {
    if (ScenarioInterstitial* inter = m_interstitialIsUse ? ScenarioInterstitial::_this() : nullptr)
        return inter->Show(std::move(_onBefore), std::move(_onClosed));
    // The before callback is left out, as no ad goes up. This answer comes during the call, while
    // the scenario posts its answers.
    if (_onClosed) _onClosed(EAdUnitStatus::_NOT_USED);
}

int VariDar::RewardGetTimeToShowing() {
    ScenarioReward* reward = m_rewardIsUse ? ScenarioReward::_this() : nullptr;
    // Not 0, which would mean that a reward may be shown now.
    return reward ? reward->RewardGetTimeToShowing() : 99;
}

EAdUnitStatus VariDar::RewardIsReady() {
    ScenarioReward* reward = m_rewardIsUse ? ScenarioReward::_this() : nullptr;
    return reward ? reward->IsReady() : EAdUnitStatus::_NOT_USED;
}

void VariDar::RewardShow(DL_OnRewardFinished _onFinished, const std::string& _key, const std::string& _value) {
    // Passing false keeps the reward limit in force; RewardShowIgnore passes true to skip it.
    if (ScenarioReward* reward = m_rewardIsUse ? ScenarioReward::_this() : nullptr)
        return reward->Show(std::move(_onFinished), false, _key, _value);
    if (_onFinished) _onFinished(false, _key, _value);
}

void VariDar::RewardShowIgnore(DL_OnRewardFinished _onFinished, const std::string& _key,
                               const std::string& _value) {
    if (ScenarioReward* reward = m_rewardIsUse ? ScenarioReward::_this() : nullptr)
        return reward->Show(std::move(_onFinished), true, _key, _value);
    // Key and value go back unchanged on this path too, so the game can match the answer to its
    // request.
    if (_onFinished) _onFinished(false, _key, _value);
}

} // namespace zanu
