#pragma once
// The plain own-ad banner: a strip 6.4 banner-heights wide (at most the
// screen's width) at the banner's gravity, showing a screenshot, the title and
// the icon, or one wide image, always with the "AD" badge. A tap opens the
// ad's click link.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "sdk/ads/i_own_ad_layouts.h"

namespace zanu {

class PlainLayoutBanner : public eng::Component, public ILayoutBanner {
public:
    /// Strip height when the plug-in reports no banner height (units; the screen is 2 tall).
    static constexpr float kFallbackHeight = 0.16f;

    /// Makes the parts (once, right after the component is added).
    void Build();

    void SetGravity(EGravity _eGravity) override;
    void Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
              const std::string& _urlClick) override;
    void Hide() override;
    /// Forgets the loader and the unit.
    void Destroy() override;

    bool _isShown() const { return node().activeSelf(); }
    /// The unit shown (null when none).
    const IOnClientAdUnit* _unit() const { return m_unit; }
    /// Centre and size of the strip in overlay units.
    eng::Vec2 _center() const { return m_center; }
    eng::Vec2 _size() const { return m_size; }
    /// Which variant shows: the screenshot with title and icon (true) or the single image.
    bool _isStandard() const { return m_isStandard; }
    /// The strip height in overlay units for a banner height fraction (fallback when 0).
    static float StripHeight();

protected:
    void update() override;

private:
    /// Places the strip and fills it from the loader; false when there is nothing to show.
    bool Refresh();

    IOnLoaderAdUnit* m_loader = nullptr;
    IOnClientAdUnit* m_unit = nullptr;
    std::string m_urlClick;
    EGravity m_gravity = EGravity::BOTTOM;
    eng::Vec2 m_center, m_size;
    bool m_isStandard = false;
    eng::Ref<eng::SpriteRenderer> m_background, m_screen, m_icon, m_single, m_badge;
    eng::Ref<eng::TextMesh> m_title, m_badgeText;
};

/// The y of a strip of height `_height` at the top or bottom edge for a gravity, and its x for a width.
eng::Vec2 StripCenter(EGravity _eGravity, eng::Vec2 _size);

} // namespace zanu
