#pragma once
// One device-side ad unit of the plug-in ("...exampleNetworks.ExampleBanner"
// + network member name, likewise Interstitial and Reward). Its callbacks
// arrive on the plug-in's thread and are delivered on the main thread.
#include <memory>
#include <string>

#include "engine/platform/device_objects.h"
#include "sdk/ads/ad_network_type.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/ad_unit_type.h"

namespace zanu {

/// Results of an ad unit's worker.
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

class ClientAdUnitType {
public:
    static constexpr const char* kCallbackInterface = "com.varidar.zanuplugin.exampleNetworks.IOnClientAdUnit";

    /// The plug-in class for an ad unit type and network, "" for types without one.
    static std::string ClassName(EAdUnitType::E _type, EAdNetworkType::E _network);

    /// `_target` gets the callbacks (on the main thread) until this object is destroyed.
    ClientAdUnitType(EAdUnitType::E _type, EAdNetworkType::E _network, IOnClientAdUnit* _target,
                     EGravity _eGravity = EGravity::BOTTOM);
    ~ClientAdUnitType();
    ClientAdUnitType(const ClientAdUnitType&) = delete;
    ClientAdUnitType& operator=(const ClientAdUnitType&) = delete;

    bool _hasUnit() const { return static_cast<bool>(m_object); }
    void SetGravity(EGravity _eGravity);
    void Load(const std::string& _adUnitId, int _adUnitPrice);
    void Show();
    void Hide();
    void Destroy();

private:
    class Proxy;
    void Call(const std::string& _method, const eng::DeviceArgs& _args);
    std::shared_ptr<Proxy> m_proxy;
    std::shared_ptr<eng::IDeviceObject> m_object;
};

} // namespace zanu
