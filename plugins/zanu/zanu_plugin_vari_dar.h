#pragma once
// The desktop stand-in of "com.varidar.zanuplugin.VariDar". Calls are taken
// on the caller's thread; every callback is made from the plug-in's own
// worker thread, as the device plug-in does. The client id is generated once
// and kept in a file; the install referrer is a setting.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "plugins/zanu/simulated_networks.h"
#include "plugins/zanu/worker_queue.h"
#include "engine/platform/device_objects.h"

namespace zanu {

struct ZanuPluginSettings {
    /// Where the client id is kept ("" keeps it in memory only).
    std::filesystem::path clientIdFile;
    std::string installReferrer = "utm_source=desktop&utm_medium=none";
    /// Client type reported with the id: 2 = an id generated and kept by this device.
    int clientType = 2;
    std::string bundleCode = "1";
    /// "" = the system's name and release.
    std::string osVersion;
    /// Height of the banner slot in pixels; below 0: a tenth of the screen height
    /// (the slot the simulated networks' banners fill).
    float bannerHeightPixels = -1;
    /// The simulated outside networks' behaviour, and where to read it again before each load:
    /// "" (these settings only), a file, or an http(s) URL such as the local stand-in's "/sim/networks".
    SimulatedNetworks adNetworks;
    std::string adNetworksSource;
};

class ZanuPluginVariDar : public eng::IDeviceObject {
public:
    ZanuPluginVariDar(std::shared_ptr<eng::IDeviceProxy> _proxy, ZanuPluginSettings _settings, bool _isTesting,
                      int _contentRating);
    ~ZanuPluginVariDar() override;
    ZanuPluginVariDar(const ZanuPluginVariDar&) = delete;
    ZanuPluginVariDar& operator=(const ZanuPluginVariDar&) = delete;

    eng::DeviceValue Call(const std::string& _method, const eng::DeviceArgs& _args) override;

    /// The window's size changed; reports the orientation when it turns between portrait and landscape.
    void OnWindowSize(int _width, int _height);
    /// Sends a crash report of the plug-in itself (as a device plug-in does on its faults).
    void ReportCrash(const std::string& _details, const std::string& _message);
    void SetInstallReferrer(const std::string& _referrer);
    void SetBannerHeightPixels(float _pixels);

    /// The latest calls received ("Method(arg,...)"), oldest first, at most kCallLogLength of them
    /// (the banner height is asked every frame: a whole session's calls would only grow); thread-safe.
    std::vector<std::string> CallLog() const;
    static constexpr std::size_t kCallLogLength = 10000;
    bool _isTesting() const { return m_isTesting; }
    int _contentRating() const { return m_contentRating; }
    bool _quit() const;
    /// The id of the worker thread that makes the callbacks.
    std::thread::id WorkerThreadId() const { return m_worker.ThreadId(); }

    /// The kept client id, generating and storing one when there is none.
    static std::string LoadOrCreateClientId(const std::filesystem::path& _file);

private:
    void Post(std::function<void()> _job);
    std::string SystemVersion() const;

    std::shared_ptr<eng::IDeviceProxy> m_proxy;
    ZanuPluginSettings m_settings;
    bool m_isTesting;
    int m_contentRating;
    int m_lastOrientation = 0;

    mutable std::mutex m_mutex;
    std::deque<std::string> m_log;
    bool m_quit = false;
    WorkerQueue m_worker; ///< last: stopped first, before the state its jobs use
};

} // namespace zanu
