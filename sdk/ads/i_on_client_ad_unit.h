#pragma once
// What an ad unit hears from its worker (a plug-in unit or an own-ad loader).
// Always delivered on the main thread.
#include <string>

namespace zanu {

class IOnClientAdUnit {
public:
    virtual ~IOnClientAdUnit() = default;
    virtual void OnLoaded() = 0;
    virtual void OnFailedToLoad(int _errorCode, const std::string& _message) = 0;
    virtual void OnShowing() = 0;
    virtual void OnClicked() = 0;
    virtual void OnClosed() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnRewarded() = 0;
};

} // namespace zanu
