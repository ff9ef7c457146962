#include "plugins/zanu/desktop_device_objects.h"

#include "engine/core/log.h"

namespace zanu {

DesktopDeviceObjects::DesktopDeviceObjects(ZanuPluginSettings _settings) : m_settings(std::move(_settings)) {}

std::shared_ptr<eng::IDeviceObject> DesktopDeviceObjects::Create(const std::string& _className,
                                                                const std::string& _proxyInterface,
                                                                std::shared_ptr<eng::IDeviceProxy> _proxy,
                                                                const eng::DeviceArgs& _args) {
    if (_className == "com.varidar.zanuplugin.VariDar" && _proxyInterface == "com.varidar.zanuplugin.IOnClient" &&
        _proxy) {
        const bool* testing = _args.size() > 1 ? std::get_if<bool>(&_args[1]) : nullptr;
        auto plugin = std::make_shared<ZanuPluginVariDar>(std::move(_proxy), m_settings, testing && *testing,
                                                          eng::DeviceInt(_args, 2));
        std::lock_guard lock(m_mutex);
        m_plugin = plugin;
        return plugin;
    }
    eng::Log::warning("DesktopDeviceObjects: no desktop class ", _className);
    return nullptr;
}

std::shared_ptr<ZanuPluginVariDar> DesktopDeviceObjects::Plugin() const {
    std::lock_guard lock(m_mutex);
    return m_plugin.lock();
}

} // namespace zanu
