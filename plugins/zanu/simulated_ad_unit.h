#pragma once
// The desktop stand-in of a device-side ad unit of an outside network
// ("...exampleNetworks.ExampleBanner_ADMOB" and the like): loads fill or fail
// as the network's simulated settings say, after their latency; shown ads are
// drawn by DesktopAdView. Calls are taken on the caller's thread; every
// callback comes from this unit's own worker thread, as a device plug-in's do:
// - every "Load" ends in exactly one OnLoaded or OnFailedToLoad(code, message);
// - "Show" of a loaded unit: OnShowing (a banner strip or a full-screen card);
//   a unit that is not loaded reports nothing and shows nothing;
// - a closed full-screen ad: OnClosed, then OnDestroy; a rewarded ad watched
//   to the end reports OnRewarded before OnClosed;
// - a tap on the test banner: OnClicked.
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "plugins/zanu/simulated_networks.h"
#include "plugins/zanu/worker_queue.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/ad_unit_type.h"
#include "engine/platform/device_objects.h"

namespace zanu {

class SimulatedAdUnit : public eng::IDeviceObject, public std::enable_shared_from_this<SimulatedAdUnit> {
public:
    SimulatedAdUnit(EAdUnitType::E _type, int _network, std::shared_ptr<eng::IDeviceProxy> _proxy,
                    std::shared_ptr<SimulatedNetworkSource> _settings, EGravity _eGravity);
    ~SimulatedAdUnit() override;
    SimulatedAdUnit(const SimulatedAdUnit&) = delete;
    SimulatedAdUnit& operator=(const SimulatedAdUnit&) = delete;

    eng::DeviceValue Call(const std::string& _method, const eng::DeviceArgs& _args) override;

    /// Calls received so far ("Method(arg,...)"); thread-safe.
    std::vector<std::string> CallLog() const;
    EAdUnitType::E _type() const { return m_type; }
    int _network() const { return m_network; }

private:
    void DoLoad();
    void OnMain(std::function<void(SimulatedAdUnit&)> _action);
    void ShowOnScreen();
    /// Takes what this unit shows off the screen (by owner, so also after the unit is gone).
    static void ClearScreen(const void* _owner);
    std::string Label() const;

    const EAdUnitType::E m_type;
    const int m_network;
    std::shared_ptr<eng::IDeviceProxy> m_proxy;
    std::shared_ptr<SimulatedNetworkSource> m_settings;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    bool m_loaded = false;
    EGravity m_gravity;
    std::mt19937 m_random;
    unsigned m_seed = 0;
    bool m_seeded = false;
    std::size_t m_failureTurn = 0;
    WorkerQueue m_worker; ///< last: stopped first, before the state its jobs use
};

} // namespace zanu
