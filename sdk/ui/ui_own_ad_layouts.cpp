#include "sdk/ui/ui_own_ad_layouts.h"

#include "engine/core/node.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/layouts.h"

namespace zanu {

UiOwnAdLayouts::UiOwnAdLayouts()
    : m_bannerWithBlockers(*this),
      m_fon([this] { return AdOverlay::Box(Child("LayoutBannerFon", kFonZ), "Strip", {}, {1, 1}, eng::Color::white(), 0); }) {}

UiOwnAdLayouts& UiOwnAdLayouts::Instance() {
    static UiOwnAdLayouts instance;
    return instance;
}

void UiOwnAdLayouts::Attach(eng::Node* _cameraNode) {
    if (m_cameraNode.get() == _cameraNode) return;
    m_cameraNode = eng::Ref<eng::Node>(_cameraNode);
    m_banner.reset();
    m_interstitial.reset();
    m_fon.Reset();
    m_reward.Destroy();
    m_isDark = false;
}

void UiOwnAdLayouts::Detach() {
    if (m_banner) {
        m_banner->Destroy();
        m_bannerWithBlockers.Hide();
    }
    if (m_interstitial) {
        m_interstitial->Destroy();
        m_interstitial->Hide();
    }
    m_reward.Destroy();
    Attach(nullptr);
}

eng::Node& UiOwnAdLayouts::Root() {
    if (!m_cameraNode) {
        // Used before any Layouts exists (a game scene started alone): a camera of its own.
        m_cameraNode = eng::Ref<eng::Node>(AdOverlay::Build("OwnAdLayouts", Layouts::kLayer, 50, -1000));
    }
    return *m_cameraNode;
}

eng::Node& UiOwnAdLayouts::Child(const char* _name, float _z) {
    eng::Node* n = Root().createChild(_name);
    n->setLayer(Layouts::kLayer);
    n->setLocalPosition({0, 0, _z});
    return *n;
}

PlainLayoutBanner& UiOwnAdLayouts::BannerLayout() {
    if (!m_banner) {
        auto* banner = Child("LayoutBanner", kBannerZ).add<PlainLayoutBanner>();
        banner->Build();
        m_banner = eng::Ref<PlainLayoutBanner>(banner);
    }
    return *m_banner;
}

PlainLayoutInterstitial& UiOwnAdLayouts::InterstitialLayout() {
    if (!m_interstitial) {
        auto* card = Child("LayoutInterstitial", kInterstitialZ).add<PlainLayoutInterstitial>();
        card->Build();
        m_interstitial = eng::Ref<PlainLayoutInterstitial>(card);
    }
    return *m_interstitial;
}

void UiOwnAdLayouts::SetFullDarkScreen(bool _isActive) {
    m_isDark = _isActive;
    if (ILayout* l = Layouts::_this()) l->SetFullDarkScreen(_isActive);
}

void UiOwnAdLayouts::SetFullScreenBlockers(bool _status) {
    if (IColliderForMainCameraGames* c = ColliderForMainCameraGames::_this()) c->SetFullScreen(_status);
}

void UiOwnAdLayouts::Forget(const IOnClientAdUnit* _unit) {
    if (m_banner && m_banner->_unit() == _unit) {
        m_banner->Destroy();
        m_bannerWithBlockers.Hide();
    }
    if (m_interstitial && m_interstitial->_unit() == _unit) {
        m_interstitial->Destroy();
        m_interstitial->Hide();
    }
    if (m_reward._unit() == _unit) m_reward.Destroy();
}

void UiOwnAdLayouts::BannerWithBlockers::SetGravity(EGravity _eGravity) {
    m_owner.BannerLayout().SetGravity(_eGravity);
    m_owner.m_fon.SetGravity(_eGravity);
    if (IColliderForMainCameraGames* c = ColliderForMainCameraGames::_this()) c->SetGravity(static_cast<int>(_eGravity));
}

void UiOwnAdLayouts::BannerWithBlockers::Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                                              const std::string& _urlClick) {
    PlainLayoutBanner& banner = m_owner.BannerLayout();
    banner.Show(_iOnLoaderAdUnit, _iOnClientAdUnit, _urlClick);
    if (IColliderForMainCameraGames* c = ColliderForMainCameraGames::_this()) c->SetBanner(banner._isShown());
}

void UiOwnAdLayouts::BannerWithBlockers::Hide() {
    if (m_owner.m_banner) m_owner.m_banner->Hide();
    if (IColliderForMainCameraGames* c = ColliderForMainCameraGames::_this()) c->SetBanner(false);
}

} // namespace zanu
