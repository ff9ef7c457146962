#include "sdk/ui/ui_own_ad_layouts.h"

#include "sdk/ads/unseen_own_ad_layouts.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/layout_banner.h"
#include "sdk/ui/layout_banner_fon.h"
#include "sdk/ui/layout_interstitial.h"
#include "sdk/ui/layout_reward.h"
#include "sdk/ui/layouts.h"

namespace zanu {

UiOwnAdLayouts& UiOwnAdLayouts::Instance() {
    static UiOwnAdLayouts instance;
    return instance;
}

// Leaves the provider itself alone, so a reference from Instance() stays valid afterwards.
void UiOwnAdLayouts::Release() {
    LayoutBanner::Release();
    LayoutInterstitial::Release();
    LayoutReward::Release();
}

// A layout that cannot be made (its template missing) leaves the ad unseen rather than the SDK broken.
ILayoutBanner& UiOwnAdLayouts::Banner() {
    if (LayoutBanner* b = LayoutBanner::Create()) return *b;
    return UnseenOwnAdLayouts::Instance().Banner();
}

ILayoutInterstitial& UiOwnAdLayouts::Interstitial() {
    if (LayoutInterstitial* i = LayoutInterstitial::Create()) return *i;
    return UnseenOwnAdLayouts::Instance().Interstitial();
}

ILayoutInterstitial& UiOwnAdLayouts::Reward() {
    if (LayoutReward* r = LayoutReward::Create()) return *r;
    return UnseenOwnAdLayouts::Instance().Reward();
}

ILayoutBannerFon& UiOwnAdLayouts::BannerFon() {
    if (ILayoutBannerFon* f = LayoutBannerFon::_this()) return *f;
    return UnseenOwnAdLayouts::Instance().BannerFon();
}

void UiOwnAdLayouts::SetFullDarkScreen(bool _isActive) {
    if (ILayout* l = Layouts::_this()) l->SetFullDarkScreen(_isActive);
}

bool UiOwnAdLayouts::_isDarkScreen() const {
    const Layouts* l = Layouts::_thisLayouts();
    // Without Layouts the answer is false; the null test must come first.
    return l && l->_isFullDarkScreen();
}

void UiOwnAdLayouts::SetFullScreenBlockers(bool _status) {
    if (IColliderForMainCameraGames* c = ColliderForMainCameraGames::_this()) c->SetFullScreen(_status);
}

void UiOwnAdLayouts::SetDeviceBannerBlockers(bool _status) {
    if (IColliderForMainCameraGames* c = ColliderForMainCameraGames::_this()) c->SetDeviceBanner(_status);
}

void UiOwnAdLayouts::Forget(const IOnClientAdUnit* _unit) {
    // Only layouts that exist: a unit going away makes none.
    LayoutAdUnits* layouts[] = {LayoutBanner::_this(), LayoutInterstitial::_this(), LayoutReward::_this()};
    // Only a layout holding this very unit forgets it, so another unit's ad stays. The loop runs
    // on after a match, covering a unit held by several layouts.
    for (LayoutAdUnits* l : layouts)
        if (l && l->_unit() == _unit) l->Forget();
}

} // namespace zanu
