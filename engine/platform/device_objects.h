#pragma once
// The bridge to device-side objects: create an object of a named class, call
// its methods by name with boxed arguments, and receive its callbacks through
// a proxy of a named callback interface. A device object may call the proxy
// from any thread; proxies route what they receive to the main thread.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

/// A boxed argument or result. `std::monostate` stands for "nothing" (and for the
/// activity handle that a desktop build does not have).
using DeviceValue = std::variant<std::monostate, bool, int, float, std::string>;
using DeviceArgs = std::vector<DeviceValue>;

/// Receives a device object's callbacks by method name.
class IDeviceProxy {
public:
    virtual ~IDeviceProxy() = default;
    virtual void Invoke(const std::string& _method, const DeviceArgs& _args) = 0;
};

class IDeviceObject {
public:
    virtual ~IDeviceObject() = default;
    /// Calls a method; the result is `std::monostate` for methods without one.
    virtual DeviceValue Call(const std::string& _method, const DeviceArgs& _args) = 0;
};

class IDeviceObjects {
public:
    virtual ~IDeviceObjects() = default;
    /// A new object of the class, or null when the class is unknown. `_proxy`
    /// implements the callback interface named `_proxyInterface`.
    virtual std::shared_ptr<IDeviceObject> Create(const std::string& _className, const std::string& _proxyInterface,
                                                  std::shared_ptr<IDeviceProxy> _proxy, const DeviceArgs& _args) = 0;
};

/// The bridge the program installs (none means no device plug-ins), and the
/// desktop stand-ins of single device classes, registered by class name.
class DeviceObjects {
public:
    static IDeviceObjects* Current();
    static void SetCurrent(IDeviceObjects* _objects);

    using Factory = std::function<std::shared_ptr<IDeviceObject>(std::shared_ptr<IDeviceProxy> _proxy,
                                                                 const DeviceArgs& _args)>;
    /// Makes `_className` known to Create; a second registration replaces the first.
    static void RegisterClass(const std::string& _className, Factory _factory);
    static void UnregisterClass(const std::string& _className);
    /// A new object of the class: a registered class first, else the current
    /// bridge; null when neither knows the class.
    static std::shared_ptr<IDeviceObject> Create(const std::string& _className, const std::string& _proxyInterface,
                                                 std::shared_ptr<IDeviceProxy> _proxy, const DeviceArgs& _args);
};

/// Typed reads of boxed values; the fallback when the box holds another kind.
int DeviceInt(const DeviceArgs& _args, std::size_t _index, int _fallback = 0);
float DeviceFloat(const DeviceValue& _value, float _fallback = 0);
std::string DeviceString(const DeviceArgs& _args, std::size_t _index);

} // namespace eng
