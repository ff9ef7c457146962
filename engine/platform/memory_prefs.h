#pragma once
// A settings store that keeps values in memory only, for tests and as the
// fallback store. save() succeeds and counts how often it was called.
#include "engine/platform/cached_prefs.h"

namespace eng {

class MemoryPrefs : public CachedPrefs {
public:
    bool save() override { ++saveCount_; return true; }

    int saveCount() const { return saveCount_; }

private:
    int saveCount_ = 0;
};

} // namespace eng
