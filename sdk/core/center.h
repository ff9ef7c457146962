#pragma once
// The core behind the SDK facade: owns the plug-in bridge, sends the first
// scenario request once the device reported its client id, starts the ad
// networks the scenarios need and receives the plug-in's callbacks. Every
// plug-in callback is carried to the main thread before it touches SDK state.
#include <functional>
#include <memory>

#include "sdk/ads/ad_network_type.h"
#include "sdk/core/client.h"
#include "sdk/core/i_center.h"

namespace zanu {

class Center : public ICenter, public IOnCenter {
public:
    Center();
    ~Center() override;

    static ICenter* _this();
    static Center* _thisCenter();
    static Center* Create();
    static void Release();
    /// Receives orientation reports on the main thread (the UI manager).
    static void SetOrientationListener(std::function<void(int)> _listener);

    IClientAds* mi_clientAds() const { return m_client.get(); }

    void GetClientID();
    void AddNetworkInit(EAdNetworkType::E _eAdNetworkType);
    /// The used ad unit types as "0,1,2" (banner, interstitial, reward in use).
    static std::string UsedTypeList();

    // ICenter
    void ChangeOrientation(int _screenOrientation) override;
    float BannerGetHeight() override;
    void AppQuit() override;

    // IOnCenter (any thread)
    void OnChangeOrientation(int _screenOrientation) override;
    void OnGetClientID(int _clientType, const std::string& _clientId, const std::string& _operating_system_version,
                       const std::string& _bundle_code) override;
    void OnGetInstallRefferer(const std::string& _installRefferer) override;
    void OnCheckPermissionCamera(EButtonResponse _eButtonResponse) override;
    void OnCrashReport(const std::string& _crashDetails, const std::string& _messageError) override;

private:
    void Starting();
    void GetInstallRefferer();
    /// Runs `action` on the main thread if this Center still exists then.
    void OnMain(std::function<void(Center&)> action);

    std::unique_ptr<Client> m_client;
    std::uint64_t m_generation = 0;
};

} // namespace zanu
