#include <atomic>

#include "engine/platform/device_objects.h"

namespace eng {
namespace {
std::atomic<IDeviceObjects*> g_current{nullptr};
}

IDeviceObjects* DeviceObjects::Current() { return g_current; }
void DeviceObjects::SetCurrent(IDeviceObjects* _objects) { g_current = _objects; }

int DeviceInt(const DeviceArgs& _args, std::size_t _index, int _fallback) {
    if (_index >= _args.size()) return _fallback;
    if (const int* i = std::get_if<int>(&_args[_index])) return *i;
    return _fallback;
}

float DeviceFloat(const DeviceValue& _value, float _fallback) {
    if (const float* f = std::get_if<float>(&_value)) return *f;
    if (const int* i = std::get_if<int>(&_value)) return static_cast<float>(*i);
    return _fallback;
}

std::string DeviceString(const DeviceArgs& _args, std::size_t _index) {
    if (_index >= _args.size()) return {};
    if (const std::string* s = std::get_if<std::string>(&_args[_index])) return *s;
    return {};
}

} // namespace eng
