#pragma once
// The desktop bridge to device objects: creates the SDK plug-in's objects by
// class name. The ad-unit classes of the simulated networks join it later;
// until then those classes are unknown and their units stay without a worker.
#include <memory>
#include <mutex>

#include "engine/platform/device_objects.h"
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

private:
    ZanuPluginSettings m_settings;
    mutable std::mutex m_mutex;
    std::weak_ptr<ZanuPluginVariDar> m_plugin;
};

} // namespace zanu
