/*
 * Drives one plug-in ad unit whose class is chosen by ad type and network. Load, Show and the
 * other requests go out by method name, and callbacks come back through a Proxy that queues them
 * for the main thread before calling the target. The target pointer is read and cleared on that
 * thread alone, which is why this Proxy has no mutex. Destroying the unit clears the pointer, so
 * callbacks still in the queue are dropped.
 */
#include "sdk/core/client_ad_unit_type.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"

namespace zanu {

class ClientAdUnitType::Proxy : public eng::IDeviceProxy, public std::enable_shared_from_this<Proxy> {
public:
    explicit Proxy(IOnClientAdUnit* target) : m_target(target) {}

    /// Main thread only, as are the deliveries.
    void Detach() { m_target = nullptr; }

    void Invoke(const std::string& _method, const eng::DeviceArgs& _args) override {
        // A weak reference keeps a queued callback from prolonging the Proxy's life. It works only
        // because the Proxy is owned by a shared_ptr; without such an owner the reference would be
        // empty and the callbacks lost.
        std::weak_ptr<Proxy> self = weak_from_this();
        eng::MainThread::post([self, _method, _args] {
            // The strong reference lasts through Deliver, so a target may destroy its ad unit from
            // inside a callback without freeing the Proxy that is running.
            auto proxy = self.lock();
            if (proxy && proxy->m_target) proxy->Deliver(_method, _args);
        });
    }

private:
    void Deliver(const std::string& m, const eng::DeviceArgs& a) {
        if (m == "OnLoaded") m_target->OnLoaded();
        else if (m == "OnFailedToLoad") m_target->OnFailedToLoad(eng::DeviceInt(a, 0, -99), eng::DeviceString(a, 1));
        else if (m == "OnShowing") m_target->OnShowing();
        else if (m == "OnClicked") m_target->OnClicked();
        else if (m == "OnClosed") m_target->OnClosed();
        else if (m == "OnDestroy") m_target->OnDestroy();
        else if (m == "OnRewarded") m_target->OnRewarded();
        else eng::Log::error("ClientAdUnitType: unknown callback from the plug-in: ", m);
    }
    IOnClientAdUnit* m_target;
};

// The name ends in the kind followed directly by the network's string, so a change to those
// strings selects a different plug-in class. The empty result for other types makes the
// constructor stop before it asks for an object.
std::string ClientAdUnitType::ClassName(EAdUnitType::E _type, EAdNetworkType::E _network) {
    const char* kind = nullptr;
    switch (_type) {
    case EAdUnitType::E::_BANNER: kind = "ExampleBanner"; break;
    case EAdUnitType::E::_INTERSTITIAL: kind = "ExampleInterstitial"; break;
    case EAdUnitType::E::_REWARD: kind = "ExampleReward"; break;
    default: return "";
    }
    return std::string("com.varidar.zanuplugin.exampleNetworks.") + kind + EAdNetworkType::GetString(_network);
}

ClientAdUnitType::ClientAdUnitType(EAdUnitType::E _type, EAdNetworkType::E _network, IOnClientAdUnit* _target,
                                   EGravity _eGravity)
    : m_proxy(std::make_shared<Proxy>(_target)) {
    const std::string className = ClassName(_type, _network);
    eng::IDeviceObjects* objects = eng::DeviceObjects::Current();
    if (className.empty() || !objects) {
        eng::Log::error("ClientAdUnitType: no plug-in unit for ", EAdUnitType::GetMemberName(_type), " ",
                        EAdNetworkType::GetString(_network));
        return;
    }
    eng::DeviceArgs args;
    args.emplace_back(std::monostate{});
    // Only the banner is created with a second argument, the gravity; for the other types
    // _eGravity is ignored.
    if (_type == EAdUnitType::E::_BANNER) args.push_back(static_cast<int>(_eGravity));
    m_object = objects->Create(className, kCallbackInterface, m_proxy, args);
    if (!m_object) eng::Log::error("ClientAdUnitType: the plug-in class is not available: ", className);
}

ClientAdUnitType::~ClientAdUnitType() { m_proxy->Detach(); }

void ClientAdUnitType::Call(const std::string& _method, const eng::DeviceArgs& _args) {
    if (m_object) m_object->Call(_method, _args);
}

void ClientAdUnitType::SetGravity(EGravity _eGravity) { Call("SetGravity", {static_cast<int>(_eGravity)}); }
void ClientAdUnitType::Load(const std::string& _adUnitId, int _adUnitPrice) {
    Call("Load", {_adUnitId, _adUnitPrice});
}
void ClientAdUnitType::Show() { Call("Show", {}); }
void ClientAdUnitType::Hide() { Call("Hide", {}); }
void ClientAdUnitType::Destroy() { Call("Destroy", {}); }

} // namespace zanu
