#include "sdk/ads/vari_dar.h"

#include "engine/core/ref.h"

namespace zanu {
namespace {
eng::Ref<VariDar> g_instance;
} // namespace

IVariDar* VariDar::_this() { return g_instance.get(); }
IVariDarGet* VariDar::_thisGet() { return g_instance.get(); }

void VariDar::Publish() {
    if (!g_instance) g_instance = eng::Ref<VariDar>(this);
}

void VariDar::Release() { g_instance.reset(); }

void VariDar::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

std::string VariDar::GetPackageName() const {
    auto orOwn = [&](const std::string& name) { return name.size() <= 5 ? m_applicationIdentifier : name; };
    switch (me_storeType) {
    case EStoreType::_GOOGLE_PLAY: return orOwn(m_GooglePlay_PackageName);
    case EStoreType::_AMAZON: return orOwn(m_Amazon_PackageName);
    case EStoreType::_HUAWEI: return m_Huawei_AppID;
    case EStoreType::_APPLE: return m_Apple_AppID;
    }
    return m_applicationIdentifier;
}

void VariDar::BannerSetFon(bool _isShow) { m_isBackground = _isShow; }

bool VariDar::BannerShow() { return false; }

void VariDar::InterstitialSetPeriodShow(int _periodShow) {
    if (_periodShow > 0) m_interstitialPeriodShow = _periodShow;
}

void VariDar::InterstitialShow(DL_OnInterstitialBeforeShow, DL_OnInterstitialClosed _onClosed) {
    if (_onClosed) _onClosed(EAdUnitStatus::_NOT_USED);
}

void VariDar::RewardShow(DL_OnRewardFinished _onFinished, const std::string& _key, const std::string& _value) {
    if (_onFinished) _onFinished(false, _key, _value);
}

void VariDar::RewardShowIgnore(DL_OnRewardFinished _onFinished, const std::string& _key,
                               const std::string& _value) {
    if (_onFinished) _onFinished(false, _key, _value);
}

} // namespace zanu
