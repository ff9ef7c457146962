/*
 * Creates the plug-in object by class name, turns typed requests into calls by method name, and
 * turns the plug-in's named callbacks back into IOnCenter calls. The Client and the plug-in object
 * are linked through a shared Proxy, whose mutex guards the target pointer between the callback
 * thread and the destructor. When no plug-in object could be made, requests do nothing and the
 * banner height is 0.
 */
#include "sdk/core/client.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace zanu {

/// Forwards the plug-in's callbacks by name; detached (and silent) once the
/// Client is gone, since the plug-in may still call from its thread.
class Client::Proxy : public eng::IDeviceProxy {
public:
    explicit Proxy(IOnCenter* target) : m_target(target) {}

    void Detach() {
        std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

    void Invoke(const std::string& _method, const eng::DeviceArgs& _args) override {
        // Held during the whole callback, so Detach waits for one that is running and the target
        // cannot disappear halfway. The mutex is not recursive: a target must not destroy the
        // Client from inside a callback.
        std::lock_guard lock(m_mutex);
        if (!m_target) return;
        if (_method == "OnGetClientID") {
            m_target->OnGetClientID(eng::DeviceInt(_args, 0), eng::DeviceString(_args, 1), eng::DeviceString(_args, 2),
                                    eng::DeviceString(_args, 3));
        } else if (_method == "OnGetInstallRefferer") {
            m_target->OnGetInstallRefferer(eng::DeviceString(_args, 0));
        } else if (_method == "OnChangeOrientation") {
            m_target->OnChangeOrientation(eng::DeviceInt(_args, 0));
        } else if (_method == "OnCheckPermissionCamera") {
            m_target->OnCheckPermissionCamera(static_cast<EButtonResponse>(eng::DeviceInt(_args, 0, 3)));
        } else if (_method == "OnCrashReport") {
            m_target->OnCrashReport(eng::DeviceString(_args, 0), eng::DeviceString(_args, 1));
        } else {
            eng::Log::error("Client: unknown callback from the plug-in: ", _method);
        }
    }

private:
    std::mutex m_mutex;
    IOnCenter* m_target;
};

// The proxy exists before the plug-in object, which receives it at creation. Both failures are
// logged and leave m_object null instead of throwing, so the Client itself remains usable.
Client::Client(IOnCenter* _onCenter, bool _isTesting, EContentRating _eContentRating)
    : m_proxy(std::make_shared<Proxy>(_onCenter)) {
    eng::IDeviceObjects* objects = eng::DeviceObjects::Current();
    if (!objects) {
        eng::Log::error("Client: no device plug-in bridge; the SDK plug-in is not available");
        return;
    }
    m_object = objects->Create(kClassName, kCallbackInterface, m_proxy,
                               {std::monostate{}, _isTesting, static_cast<int>(_eContentRating)});
    if (!m_object) eng::Log::error("Client: the plug-in class is not available: ", kClassName);
}

Client::~Client() { m_proxy->Detach(); }

void Client::Call(const std::string& _method, const eng::DeviceArgs& _args) {
    if (m_object) m_object->Call(_method, _args);
}

void Client::GetClientID() { Call("GetClientID", {}); }
void Client::GetInstallRefferer(int _storeType) { Call("GetInstallRefferer", {_storeType}); }
void Client::ChangeOrientation(int _screenOrientation) { Call("ChangeOrientation", {_screenOrientation}); }
void Client::AddNetworkInit(int _adNetworkType, const std::string& _appId) {
    Call("AddNetworkInit", {_adNetworkType, _appId});
}
void Client::AppQuit() { Call("AppQuit", {}); }

// The plug-in answers in pixels, and dividing by the screen height makes the result independent of
// resolution: 192 pixels on a 1920 pixel screen give 0.1. A height of 0 or less returns 0 instead
// of dividing.
float Client::BannerGetHeight() {
    if (!m_object) return 0;
    const float pixels = eng::DeviceFloat(m_object->Call("BannerGetHeight", {}));
    const int screen = eng::Device::instance().screenHeight();
    return screen > 0 ? pixels / static_cast<float>(screen) : 0.0f;
}

} // namespace zanu
