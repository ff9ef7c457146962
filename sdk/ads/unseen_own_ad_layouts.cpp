/*
 * Stands in for the own-ad layouts by storing what Show is given and drawing nothing, with one
 * shared instance for the whole program.
 */
#include "sdk/ads/unseen_own_ad_layouts.h"

namespace zanu {

UnseenOwnAdLayouts& UnseenOwnAdLayouts::Instance() {
    static UnseenOwnAdLayouts instance;
    return instance;
}

void UnseenOwnAdLayouts::Kept::Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                                    const std::string& _urlClick) {
    m_loader = _iOnLoaderAdUnit;
    m_unit = _iOnClientAdUnit;
    m_urlClick = _urlClick;
}

void UnseenOwnAdLayouts::Kept::Forget() {
    m_loader = nullptr;
    m_unit = nullptr;
    m_urlClick.clear();
}

void UnseenOwnAdLayouts::Forget(const IOnClientAdUnit* _unit) {
    // All three layouts are checked, since nothing stops one unit from being kept in several of
    // them.
    for (Kept* k : {&m_banner, &m_interstitial, &m_reward})
        if (k->_unit() == _unit) k->Forget();
}

} // namespace zanu
