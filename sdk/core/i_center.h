#pragma once
// The core behind the SDK facade, and the callbacks of the device plug-in.
#include <string>

#include "sdk/core/zanu_types.h"

namespace zanu {

class ICenter {
public:
    virtual ~ICenter() = default;
    virtual void ChangeOrientation(int _screenOrientation) = 0;
    /// The plug-in's banner height as a fraction of the screen height.
    virtual float BannerGetHeight() = 0;
    virtual void AppQuit() = 0;
};

/// Called by the plug-in bridge, possibly on the plug-in's own thread.
class IOnCenter {
public:
    virtual ~IOnCenter() = default;
    virtual void OnChangeOrientation(int _screenOrientation) = 0;
    virtual void OnGetClientID(int _clientType, const std::string& _clientId,
                               const std::string& _operating_system_version, const std::string& _bundle_code) = 0;
    virtual void OnGetInstallRefferer(const std::string& _installRefferer) = 0;
    virtual void OnCheckPermissionCamera(EButtonResponse _eButtonResponse) = 0;
    virtual void OnCrashReport(const std::string& _crashDetails, const std::string& _messageError) = 0;
};

} // namespace zanu
