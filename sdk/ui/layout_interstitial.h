#pragma once
// The own-ad interstitial: a full-screen card with the screenshot hanging from the top, the icon,
// the title, stars and description, the install button on a bottom strip and the ad marker in the
// top-right corner, laid out for portrait and for landscape. A tap on the screenshot, the icon or
// the install button opens the ad's link behind the parental gate (the card stays). The close
// button in the top-left corner counts the seconds down (3, 2, 1; never more than 5) before its
// cross appears; taps on it before then do nothing.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/text_mesh.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ui/ad_marker.h"
#include "sdk/ui/layout_ad_units.h"
#include "sdk/ui/y_image.h"

namespace eng {
class World;
}

namespace zanu {

class LayoutInterstitial : public LayoutAdUnits, public ILayoutInterstitial {
public:
    static constexpr const char* kPath = "LayoutInterstitial";
    static constexpr float kPositionZ = 3;
    static constexpr int kStars = 5;
    /// The close button is reachable at most this long after the card appears.
    static constexpr int kMaxCloseDelaySeconds = 5;
    /// World height of one point of font size of the card's texts.
    static constexpr float kTextHeightPerPoint = 0.0018f;

    static LayoutInterstitial* _this();
    static LayoutInterstitial* Create();
    /// The Layouts going away: forget the unit and loader; made anew next time.
    static void Release();
    static void RegisterTemplate(eng::World& _world);

    // --- authored
    eng::Ref<eng::Node> mh_objLeft;
    YImageWithBox mh_spRenFon;
    YImage mh_spRenButtonClosed;
    eng::Ref<eng::BoxCollider2D> mh_boxButtonClosed;
    eng::Ref<eng::TextMesh> mh_textTimer;
    YImage mh_spRenButtonClosedIcon;
    AdMarker mc_adMarker;
    YImageWithBox mh_spRenScreen;
    YImageWithBox mh_spRenIcon;
    eng::Ref<eng::Node> mh_objCenter;
    eng::Ref<eng::TextMesh> mh_textTitle, mh_textDesc;
    std::vector<YImage> mmh_spRenStars;
    eng::Ref<eng::Node> mh_transBottonBg;
    YImage mh_spRenFonBotton;
    YImageWithBox mh_spRenButtonInstallPortrait;
    eng::Ref<eng::TextMesh> mh_textButtonInstallPortrait;
    YImageWithBox mh_spRenButtonInstallLandscape;
    /// The landscape button's caption, under it (the button itself is the arrow of the banner's).
    eng::Ref<eng::TextMesh> mh_textButtonInstallLandscape;

    // ILayoutInterstitial
    using ALayout::Show;
    void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit, const std::string& _urlClick,
              int _timeShow) override;
    /// Clears the pictures and hides; a unit still attached hears OnShowing.
    void Hide() override;
    void Destroy() override { LayoutAdUnits::Destroy(); }

    bool SetSprites() override;
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override { Layout(true); }
    void SetOrientationLandscape() override { Layout(false); }

    bool _isCountingDown() const { return m_countdown > 0; }
    bool _isCloseEnabled() const;
    const std::string& _timerText() const;

protected:
    void update() override;
    void onDestroy() override;

private:
    void Init();
    /// The orientation work; the result of SetSprites.
    bool Layout(bool _isPortrait);
    void StartCountdown(int _seconds);
    void ShowClose(bool _isCross);

    bool m_isPortrait = true;
    float m_iconHeightUnit = 0, m_screenHeightUnit = 0;
    int m_countdown = 0;
    float m_countdownTime = 0;
};

} // namespace zanu
