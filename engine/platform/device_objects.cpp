/*
 * Creates device objects by class name and unpacks boxed arguments. Create() tries the factories
 * registered under the name and then the installed bridge, so a registered class takes precedence
 * over the bridge's own. The registry is guarded by a mutex, and the bridge pointer is atomic and
 * not owned here.
 */
#include "engine/platform/device_objects.h"

#include <atomic>
#include <map>
#include <mutex>

namespace eng {
namespace {
std::atomic<IDeviceObjects*> g_current{nullptr};
std::mutex g_classesMutex;
// A function-local static is built on first use, so classes can be registered even while other
// files' globals are still being initialised.
std::map<std::string, DeviceObjects::Factory>& Classes() {
    static std::map<std::string, DeviceObjects::Factory> classes;
    return classes;
}
} // namespace

IDeviceObjects* DeviceObjects::Current() { return g_current; }
void DeviceObjects::SetCurrent(IDeviceObjects* _objects) { g_current = _objects; }

void DeviceObjects::RegisterClass(const std::string& _className, Factory _factory) {
    std::lock_guard lock(g_classesMutex);
    Classes()[_className] = std::move(_factory);
}

void DeviceObjects::UnregisterClass(const std::string& _className) {
    std::lock_guard lock(g_classesMutex);
    Classes().erase(_className);
}

std::shared_ptr<IDeviceObject> DeviceObjects::Create(const std::string& _className,
                                                     const std::string& _proxyInterface,
                                                     std::shared_ptr<IDeviceProxy> _proxy, const DeviceArgs& _args) {
    Factory factory;
    {
        // The factory is copied out and called after the lock is released, since a factory that
        // registers or creates another class would otherwise lock the same mutex twice.
        std::lock_guard lock(g_classesMutex);
        if (auto it = Classes().find(_className); it != Classes().end()) factory = it->second;
    }
    if (factory) return factory(std::move(_proxy), _args);
    if (IDeviceObjects* bridge = Current()) return bridge->Create(_className, _proxyInterface, std::move(_proxy), _args);
    return nullptr;
}

int DeviceInt(const DeviceArgs& _args, std::size_t _index, int _fallback) {
    if (_index >= _args.size()) return _fallback;
    if (const int* i = std::get_if<int>(&_args[_index])) return *i;
    return _fallback;
}

float DeviceFloat(const DeviceValue& _value, float _fallback) {
    if (const float* f = std::get_if<float>(&_value)) return *f;
    // An int box is accepted and converted, so 3 reads as 3.0. DeviceInt() does not do the
    // reverse: a float box gives its fallback.
    if (const int* i = std::get_if<int>(&_value)) return static_cast<float>(*i);
    return _fallback;
}

std::string DeviceString(const DeviceArgs& _args, std::size_t _index) {
    if (_index >= _args.size()) return {};
    if (const std::string* s = std::get_if<std::string>(&_args[_index])) return *s;
    return {};
}

} // namespace eng
