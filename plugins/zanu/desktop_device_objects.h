#pragma once
// The desktop bridge to device objects: creates the SDK plug-in's objects by
// class name: the main object "com.varidar.zanuplugin.VariDar" and the ad
// units of the simulated outside networks 3 to 8
// ("...exampleNetworks.Example{Banner,Interstitial,Reward}" + member name).
#include <memory>
#include <mutex>

#include <vector>

#include "engine/platform/device_objects.h"
#include "plugins/zanu/simulated_ad_unit.h"
#include "plugins/zanu/zanu_plugin_vari_dar.h"

namespace zanu {

class DesktopDeviceObjects : public eng::IDeviceObjects {
public:
    explicit DesktopDeviceObjects(ZanuPluginSettings _settings);

    std::shared_ptr<eng::IDeviceObject> Create(const std::string& _className, const std::string& _proxyInterface,
                                               std::shared_ptr<eng::IDeviceProxy> _proxy,
                                               const eng::DeviceArgs& _args) override;

    /// The last plug-in main object made (null before the SDK made one).
    std::shared_ptr<ZanuPluginVariDar> Plugin() const;
    /// The simulated networks' settings (tests may replace them while the game runs).
    SimulatedNetworkSource& AdNetworks() { return *m_adNetworks; }
    /// The live simulated ad units, oldest first.
    std::vector<std::shared_ptr<SimulatedAdUnit>> AdUnits() const;

private:
    ZanuPluginSettings m_settings;
    mutable std::mutex m_mutex;
    std::weak_ptr<ZanuPluginVariDar> m_plugin;
    std::shared_ptr<SimulatedNetworkSource> m_adNetworks;
    std::vector<std::weak_ptr<SimulatedAdUnit>> m_adUnits;
};

} // namespace zanu
