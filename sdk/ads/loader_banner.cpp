/*
 * Picks which pictures a banner ad needs and passes showing and hiding on to the shared banner
 * layout, telling the unit of a showing once per load.
 */
#include "sdk/ads/loader_banner.h"

#include "sdk/ads/i_own_ad_layouts.h"

namespace zanu {

void LoaderBanner::StartLoading() {
    m_screenOnly.reset();
    // An icon path takes precedence: with both paths set, the pair is loaded and the wide image
    // stays null.
    if (!m_ruleCrossData._urlIcon().empty()) return LoadIconThenScreen();
    if (!m_ruleCrossData._urlScreen().empty()) {
        FetchImage(m_ruleCrossData._urlScreen(), eng::PictureLimits::adBanner, [this](std::shared_ptr<eng::Texture> single) {
            if (!single) return Fail(kSingleMissing);
            m_screenOnly = std::move(single);
            OnLoadedDone();
        });
        return;
    }
    Fail(kNothingToLoad);
}

void LoaderBanner::OnLoadedDone() {
    m_isFirstShowAfterLoading = true;
    mi_onClientAdUnit.OnLoaded();
}

void LoaderBanner::SetGravity(EGravity _eGravity) { OwnAdLayouts::Get().Banner().SetGravity(_eGravity); }

void LoaderBanner::Show() {
    OwnAdLayouts::Get().Banner().Show(this, &mi_onClientAdUnit, m_ruleCrossData._urlClick());
    // Showing again after Hide without a new load reports nothing.
    if (m_isFirstShowAfterLoading) {
        m_isFirstShowAfterLoading = false;
        mi_onClientAdUnit.OnShowing();
    }
}

void LoaderBanner::Hide() { OwnAdLayouts::Get().Banner().Hide(); }

void LoaderBanner::Destroy() {
    // The layout lets go of this loader before the textures it reads are released.
    OwnAdLayouts::Get().Banner().Destroy();
    DropImages();
    m_screenOnly.reset();
}

} // namespace zanu
