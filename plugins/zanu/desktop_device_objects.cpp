/*
 * Maps a class name and callback interface to a new desktop object, or logs a warning and returns
 * null. The caller owns what Create() returns; the bridge keeps weak references, so Plugin() and
 * AdUnits() report just the objects still in use. One mutex guards those references, while the
 * network settings are one shared source handed to each ad unit.
 */
#include "plugins/zanu/desktop_device_objects.h"

#include "engine/core/log.h"
#include "sdk/ads/ad_network_type.h"
#include "sdk/core/client_ad_unit_type.h"

namespace zanu {
namespace {
constexpr const char* kUnitPrefix = "com.varidar.zanuplugin.exampleNetworks.";

/// The ad unit type and network of a simulated unit class, or false for any other name.
bool ParseUnitClass(const std::string& name, EAdUnitType::E& type, int& network) {
    const std::string prefix = kUnitPrefix;
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    struct Kind {
        const char* name;
        EAdUnitType::E type;
    };
    for (Kind k : {Kind{"ExampleBanner", EAdUnitType::E::_BANNER}, Kind{"ExampleInterstitial", EAdUnitType::E::_INTERSTITIAL},
                   Kind{"ExampleReward", EAdUnitType::E::_REWARD}}) {
        const std::string kind = k.name;
        if (rest.rfind(kind, 0) != 0) continue;
        const std::string member = rest.substr(kind.size());
        for (int n = 3; n <= 8; ++n)
            if (member == EAdNetworkType::GetString(EAdNetworkType::GetName(n))) {
                type = k.type;
                network = n;
                return true;
            }
    }
    return false;
}
} // namespace

// m_adNetworks reads m_settings because _settings has been moved from by then; this relies on
// m_settings being declared first in the class.
DesktopDeviceObjects::DesktopDeviceObjects(ZanuPluginSettings _settings)
    : m_settings(std::move(_settings)),
      m_adNetworks(std::make_shared<SimulatedNetworkSource>(m_settings.adNetworks, m_settings.adNetworksSource)) {}

std::shared_ptr<eng::IDeviceObject> DesktopDeviceObjects::Create(const std::string& _className,
                                                                const std::string& _proxyInterface,
                                                                std::shared_ptr<eng::IDeviceProxy> _proxy,
                                                                const eng::DeviceArgs& _args) {
    if (_className == "com.varidar.zanuplugin.VariDar" && _proxyInterface == "com.varidar.zanuplugin.IOnClient" &&
        _proxy) {
        // A missing argument, or one that isn't a bool, counts as not testing.
        const bool* testing = _args.size() > 1 ? std::get_if<bool>(&_args[1]) : nullptr;
        auto plugin = std::make_shared<ZanuPluginVariDar>(std::move(_proxy), m_settings, testing && *testing,
                                                          eng::DeviceInt(_args, 2));
        // The object is built before the lock is taken, so its constructor doesn't run under the
        // mutex.
        std::lock_guard lock(m_mutex);
        m_plugin = plugin;
        return plugin;
    }
    EAdUnitType::E type{};
    int network = 0;
    if (ParseUnitClass(_className, type, network) && _proxyInterface == ClientAdUnitType::kCallbackInterface &&
        _proxy) {
        // Only a banner reads its gravity from argument 1; the other kinds get the same default,
        // 1.
        const auto gravity = static_cast<EGravity>(type == EAdUnitType::E::_BANNER ? eng::DeviceInt(_args, 1, 1) : 1);
        // The unit must be owned by a shared_ptr, since it posts work through weak_from_this().
        auto unit = std::make_shared<SimulatedAdUnit>(type, network, std::move(_proxy), m_adNetworks, gravity);
        std::lock_guard lock(m_mutex);
        // Dead entries are removed whenever a unit is added, so the list doesn't grow with each
        // unit ever made. Order is kept.
        std::erase_if(m_adUnits, [](const auto& w) { return w.expired(); });
        m_adUnits.push_back(unit);
        return unit;
    }
    eng::Log::warning("DesktopDeviceObjects: no desktop class ", _className);
    return nullptr;
}

std::shared_ptr<ZanuPluginVariDar> DesktopDeviceObjects::Plugin() const {
    std::lock_guard lock(m_mutex);
    return m_plugin.lock();
}

// Returns strong references, so the listed units stay alive for as long as the caller holds the
// list.
std::vector<std::shared_ptr<SimulatedAdUnit>> DesktopDeviceObjects::AdUnits() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<SimulatedAdUnit>> out;
    for (const auto& w : m_adUnits)
        if (auto u = w.lock()) out.push_back(std::move(u));
    return out;
}

} // namespace zanu
