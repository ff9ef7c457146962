#pragma once
// The SDK's full-screen black cover, as callers see it (Fader::_this()).
#include <functional>

namespace zanu {

using OnFader = std::function<void()>;

class IFader {
public:
    virtual ~IFader() = default;
    /// Transparent -> black; `_onFader50` when black.
    virtual void StartingTo50(OnFader _onFader50) = 0;
    /// Black -> transparent; `_onFader100` when transparent.
    virtual void StartingFrom50(OnFader _onFader100) = 0;
    /// Through black back to transparent.
    virtual void StartingTo100(OnFader _onFader50, OnFader _onFader100) = 0;
    /// From black when black, else `_onFader` at once.
    virtual void BlackToTransparent(OnFader _onFader) = 0;
};

} // namespace zanu
