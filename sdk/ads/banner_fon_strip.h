#pragma once
// The full-width strip of the game's colour behind an own banner, at the banner's edge. The
// strip itself is made on first use by the function its owner gives (where it hangs differs).
#include <functional>

#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "sdk/ads/i_own_ad_layouts.h"

namespace zanu {

class BannerFonStrip : public ILayoutBannerFon {
public:
    /// `_make` builds the strip (hidden) when it is first needed.
    explicit BannerFonStrip(std::function<eng::SpriteRenderer*()> _make) : m_make(std::move(_make)) {}

    void SetHeight(float _height) override;
    void SetFon(bool _isShow) override;
    void SetColor(eng::Color _color) override;
    /// EGravity 0..5; other values are ignored.
    void SetGravity(EGravity _eGravity) override;

    bool _isShown() const { return m_strip && m_strip->node().activeSelf(); }
    /// Forgets the strip (its node went with its owner's root).
    void Reset() { m_strip.reset(); }

private:
    eng::SpriteRenderer& Strip();
    void Place();

    std::function<eng::SpriteRenderer*()> m_make;
    eng::Ref<eng::SpriteRenderer> m_strip;
    float m_height = 0;
    EGravity m_gravity = EGravity::BOTTOM;
};

/// The own reward layout: own rewarded ads show nothing, so it only keeps its unit.
class RewardKeepOnly : public ILayoutInterstitial {
public:
    void Show(IOnLoaderAdUnit*, IOnClientAdUnit* _iOnClientAdUnit, const std::string&, int) override {
        m_unit = _iOnClientAdUnit;
    }
    /// Reports OnShowing while a unit is attached.
    void Hide() override;
    void Destroy() override { m_unit = nullptr; }
    const IOnClientAdUnit* _unit() const { return m_unit; }

private:
    IOnClientAdUnit* m_unit = nullptr;
};

} // namespace zanu
