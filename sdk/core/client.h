#pragma once
// The bridge to the device-side SDK plug-in object
// "com.varidar.zanuplugin.VariDar": calls by name, callbacks through a proxy
// of "com.varidar.zanuplugin.IOnClient" forwarded to IOnCenter.
#include <memory>
#include <string>

#include "engine/platform/device_objects.h"
#include "sdk/ads/ad_types.h"
#include "sdk/core/i_center.h"

namespace zanu {

class IClientAds {
public:
    virtual ~IClientAds() = default;
    virtual void GetClientID() = 0;
    virtual void GetInstallRefferer(int _storeType) = 0;
    virtual void ChangeOrientation(int _screenOrientation) = 0;
    virtual void AddNetworkInit(int _adNetworkType, const std::string& _appId) = 0;
    /// Banner height as a fraction of the screen height (0 without a plug-in or screen).
    virtual float BannerGetHeight() = 0;
    virtual void AppQuit() = 0;
};

class Client : public IClientAds {
public:
    static constexpr const char* kClassName = "com.varidar.zanuplugin.VariDar";
    static constexpr const char* kCallbackInterface = "com.varidar.zanuplugin.IOnClient";

    /// `onCenter` gets the callbacks until this object is destroyed.
    Client(IOnCenter* _onCenter, bool _isTesting, EContentRating _eContentRating);
    ~Client() override;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool _hasPlugin() const { return static_cast<bool>(m_object); }

    void GetClientID() override;
    void GetInstallRefferer(int _storeType) override;
    void ChangeOrientation(int _screenOrientation) override;
    void AddNetworkInit(int _adNetworkType, const std::string& _appId) override;
    float BannerGetHeight() override;
    void AppQuit() override;

private:
    class Proxy;
    void Call(const std::string& _method, const eng::DeviceArgs& _args);
    std::shared_ptr<Proxy> m_proxy;
    std::shared_ptr<eng::IDeviceObject> m_object;
};

} // namespace zanu
