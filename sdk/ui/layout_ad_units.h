#pragma once
// The common base of the own-ad layouts (banner, interstitial, reward): the ad unit and the loader
// it shows, where a tap on the ad leads (the click base of the ad-click redirect service + the
// ad's click path), the close, and the pixel sizes the server announces for the ad images.
//
// Taps arrive through ButtonAdUnits: _REDIRECT asks the parental gate first (when it guards links);
// a right answer reports OnClicked and opens the link, a closed gate reports nothing (the ad stays
// either way, and an interstitial's countdown waits while the gate is up). _CLOSED closes. Closing reports OnClosed, hides (the full-screen layouts report OnShowing while a
// unit is attached), reports OnDestroy and forgets the unit, so a second close reports nothing.
#include <optional>
#include <string>

#include "sdk/ui/a_view.h"

namespace eng {
class Texture;
}

namespace zanu {

class IOnClientAdUnit;
class IOnLoaderAdUnit;

class LayoutAdUnits : public ALayout {
public:
    /// Pixel sizes of an ad's images as the server announces them.
    struct AdUnitSize {
        float m_iconHeight = 0, m_screenHeight = 0, m_screenWidth = 0;
        float _iconHeight() const { return m_iconHeight; }
        float _screenHeight() const { return m_screenHeight; }
        float _screenWidth() const { return m_screenWidth; }
    };

    /// The locale key of the install buttons' caption.
    static constexpr const char* kInstallKey = "adsinstall";
    /// The click base used until a setting or the server gives one.
    static constexpr const char* kDefaultUrlClick = "https://ads-click.carwash.example.org";

    /// A non-empty value replaces the click base; an empty one leaves it.
    static void SetUrlDomins(const std::string& _domenUrlClick);
    static const std::string& _domenUrlClick();
    /// The single-image banner's and the standard banner's sizes, from the server's global settings.
    static void Set(float _banner_IO_Screen_H, float _banner_IO_Screen_W, float _banner_Icon_H, float _banner_Screen_H,
                    float _banner_Screen_W);
    /// The interstitial's sizes, from the server's global settings.
    static void Set(float _inter_Icon_H, float _inter_Screen_H, float _inter_Screen_W);
    /// None until the server has sent them.
    static const std::optional<AdUnitSize>& _bannerSizeIO();
    static const std::optional<AdUnitSize>& _bannerSize();
    static const std::optional<AdUnitSize>& _interSize();
    /// Back to no sizes (the SDK going away; tests).
    static void ForgetSizes();
    /// An announced pixel length, or the texture's own when none was announced (0 without a texture).
    static float Pixels(float _announced, const eng::Texture* _texture, bool _height);

    /// Fills the layout from the loader; true when it may be shown.
    virtual bool SetSprites() = 0;
    virtual void OnClosed();
    /// Forgets the loader (its images are about to go).
    virtual void Destroy() { mi_onLoaderAdUnit = nullptr; }
    void OnClick(AButton& _aButton) override;
    void SetLanguage(int) override {}
    /// The unit is going away: forget it and the loader and hide, reporting nothing.
    void Forget();

    bool _isShown() const { return node().activeSelf(); }
    const IOnClientAdUnit* _unit() const { return mi_onClientAdUnit; }
    const IOnLoaderAdUnit* _loader() const { return mi_onLoaderAdUnit; }

protected:
    void Attach(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit, const std::string& _urlClick);
    /// Opens click base + `_clickPath` in the browser (http and https only); false when not opened.
    static bool OpenClick(const std::string& _clickPath);
    /// A tap on the ad waits for the parental gate's answer.
    bool _isAtGate() const { return m_isAtGate; }

    IOnClientAdUnit* mi_onClientAdUnit = nullptr;
    IOnLoaderAdUnit* mi_onLoaderAdUnit = nullptr;
    std::string m_urlClick;
    bool m_isAtGate = false;
};

} // namespace zanu
