/*
 * Holds the process-wide choice of own-ad layouts and answers with a built-in fallback while none
 * is installed.
 */
#include "sdk/ads/i_own_ad_layouts.h"

#include "sdk/ads/unseen_own_ad_layouts.h"

namespace zanu {
namespace {
IOwnAdLayouts* g_provider = nullptr;
} // namespace

IOwnAdLayouts& OwnAdLayouts::Get() { return g_provider ? *g_provider : UnseenOwnAdLayouts::Instance(); }

// The pointer is kept without ownership, so the provider must outlive its use here; null brings
// the fallback back.
void OwnAdLayouts::SetProvider(IOwnAdLayouts* _provider) { g_provider = _provider; }

} // namespace zanu
