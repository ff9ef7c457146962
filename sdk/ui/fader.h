#pragma once
// Reaches the SDK fader. Until the SDK's own cover is on screen, the fader
// that answers is one with nothing to fade: every phase ends at once.
#include "sdk/ui/i_fader.h"

namespace zanu {

class Fader {
public:
    static IFader* _this();
    /// Registers the fader that answers from now on (the first one stays).
    static void Register(IFader* fader);
    static void Unregister(IFader* fader);
};

} // namespace zanu
