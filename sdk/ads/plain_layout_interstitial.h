#pragma once
// The plain own-ad interstitial: a full-screen card with the screenshot,
// icon, title, description and an install button, marked "AD", with a close
// button that appears after a countdown. Taps on the pictures or the button
// open the ad's click link; the close reports OnClosed, OnShowing, OnDestroy.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "sdk/ads/i_own_ad_layouts.h"

namespace zanu {

class PlainLayoutInterstitial : public eng::Component, public ILayoutInterstitial {
public:
    /// Side of the close button (above the art direction's smallest touch target, 0.22).
    static constexpr float kCloseSize = 0.26f;

    void Build();

    void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit, const std::string& _urlClick,
              int _timeShow) override;
    /// Clears the pictures and hides; a unit still attached hears OnShowing.
    void Hide() override;
    /// Forgets the loader and the unit.
    void Destroy() override;

    bool _isShown() const { return node().activeSelf(); }
    /// The unit shown (null when none).
    const IOnClientAdUnit* _unit() const { return m_unit; }
    bool _isCloseEnabled() const { return m_countdown <= 0; }
    /// Centre of the close button in overlay units.
    eng::Vec2 _closeCenter() const;
    eng::Vec2 _installCenter() const;

protected:
    void update() override;

private:
    /// A screen taller than wide lays the card out in one column.
    static bool IsPortrait();
    bool SetSprites();
    void OnClosed();
    void ShowCountdown();

    IOnLoaderAdUnit* m_loader = nullptr;
    IOnClientAdUnit* m_unit = nullptr;
    std::string m_urlClick;
    int m_countdown = 0;
    float m_tick = 0;
    eng::Ref<eng::SpriteRenderer> m_background, m_screen, m_icon, m_install, m_badge, m_close;
    eng::Ref<eng::TextMesh> m_title, m_description, m_installText, m_badgeText, m_closeText;
};

} // namespace zanu
