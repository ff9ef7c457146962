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
#include "sdk/ads/i_client_ad_unit.h"
#include "sdk/ads/i_on_client_ad_unit.h"

namespace zanu {

class ClientAdUnitType : public IClientAdUnit {
public:
    static constexpr const char* kCallbackInterface = "com.varidar.zanuplugin.exampleNetworks.IOnClientAdUnit";

    /// The plug-in class for an ad unit type and network, "" for types without one.
    static std::string ClassName(EAdUnitType::E _type, EAdNetworkType::E _network);

    /// `_target` gets the callbacks (on the main thread) until this object is destroyed.
    ClientAdUnitType(EAdUnitType::E _type, EAdNetworkType::E _network, IOnClientAdUnit* _target,
                     EGravity _eGravity = EGravity::BOTTOM);
    ~ClientAdUnitType() override;
    ClientAdUnitType(const ClientAdUnitType&) = delete;
    ClientAdUnitType& operator=(const ClientAdUnitType&) = delete;

    bool _hasUnit() const { return static_cast<bool>(m_object); }
    void SetGravity(EGravity _eGravity) override;
    void Load(const std::string& _adUnitId, int _adUnitPrice) override;
    /// Own-ad loads are not the plug-in's: ignored.
    void Load(EAdNetworkType::E, const RuleCrossData&, int) override {}
    void Show() override;
    void Hide() override;
    void Destroy() override;

private:
    class Proxy;
    void Call(const std::string& _method, const eng::DeviceArgs& _args);
    std::shared_ptr<Proxy> m_proxy;
    std::shared_ptr<eng::IDeviceObject> m_object;
};

} // namespace zanu
