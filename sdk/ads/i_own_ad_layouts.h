#pragma once
// Where own ads (cross-promotion) and the screen around full-screen ads are
// drawn. The ads side calls these; an IOwnAdLayouts provider supplies them.
// Without its UI the SDK draws no own ads (UnseenOwnAdLayouts); the SDK's UI
// installs its layouts (UiOwnAdLayouts) with OwnAdLayouts::SetProvider.
//
// Contract for a layout (what the ad units rely on):
// - Show keeps the loader and the unit until Destroy (loader) or a close (unit);
// - a tap on the ad: unit OnClicked, then open the click domain + click path;
// - interstitial close: unit OnClosed, then Hide (which reports OnShowing
//   while a unit is attached), then OnDestroy, then the unit is forgotten;
// - a layout without the images it needs stays hidden and reports nothing.
#include <string>

#include "engine/core/math.h"
#include "sdk/ads/ad_types.h"

namespace zanu {

class IOnLoaderAdUnit;
class IOnClientAdUnit;

class ILayoutBanner {
public:
    virtual ~ILayoutBanner() = default;
    virtual void SetGravity(EGravity _eGravity) = 0;
    virtual void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                      const std::string& _urlClick) = 0;
    virtual void Hide() = 0;
    /// Forget the loader (its images are about to go).
    virtual void Destroy() = 0;
};

/// The interstitial and the reward layouts.
class ILayoutInterstitial {
public:
    virtual ~ILayoutInterstitial() = default;
    /// `_timeShow`: seconds before the close button appears.
    virtual void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                      const std::string& _urlClick, int _timeShow) = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

/// The full-width strip of the game's colour behind the banner.
class ILayoutBannerFon {
public:
    virtual ~ILayoutBannerFon() = default;
    /// Height in UI world units (the screen is 2 tall).
    virtual void SetHeight(float _height) = 0;
    virtual void SetFon(bool _isShow) = 0;
    virtual void SetColor(eng::Color _color) = 0;
    virtual void SetGravity(EGravity _eGravity) = 0;
};

class IOwnAdLayouts {
public:
    virtual ~IOwnAdLayouts() = default;
    /// Each layout is made on first use and kept.
    virtual ILayoutBanner& Banner() = 0;
    virtual ILayoutInterstitial& Interstitial() = 0;
    virtual ILayoutInterstitial& Reward() = 0;
    virtual ILayoutBannerFon& BannerFon() = 0;
    /// The full-screen dark background behind a full-screen ad.
    virtual void SetFullDarkScreen(bool _isActive) = 0;
    /// The touch blockers over the whole screen while a full-screen ad is up.
    virtual void SetFullScreenBlockers(bool _status) = 0;
    /// The touch blockers over a banner the device draws (its slot), while it shows.
    virtual void SetDeviceBannerBlockers(bool _status) = 0;
    /// An ad unit is going away: every layout showing it hides and forgets it and its loader,
    /// without reporting to it and without making layouts that do not exist yet.
    virtual void Forget(const IOnClientAdUnit* _unit) = 0;
};

class OwnAdLayouts {
public:
    /// The provider in use: the installed one, else the unseen layouts.
    static IOwnAdLayouts& Get();
    /// Installs a provider (null goes back to the unseen layouts); it must outlive its use.
    static void SetProvider(IOwnAdLayouts* _provider);
};

} // namespace zanu
