/*
 * Hands out the installed settings store, which is not owned here, or a static MemoryPrefs built
 * on first use.
 */
#include "engine/platform/prefs.h"

#include "engine/platform/memory_prefs.h"

namespace eng {
namespace {

IPrefs* g_current = nullptr;

IPrefs& fallbackStore() {
    static MemoryPrefs store;
    return store;
}

} // namespace

IPrefs& Prefs::current() { return g_current ? *g_current : fallbackStore(); }

void Prefs::setCurrent(IPrefs* prefs) { g_current = prefs; }

} // namespace eng
