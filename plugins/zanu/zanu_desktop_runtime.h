#pragma once
// Puts the SDK into a desktop program: the HTTP client stepped each frame,
// the desktop plug-in bridge (fed the window size for orientation turns),
// and the root template from the authored configuration. Then the first
// scene's ZanuPreloader (or ZanuCenter::Create) starts the SDK.
//
//   std::string error;
//   auto sdk = zanu::ZanuDesktopRuntime::Install(loop, {}, error);
//   // scene 0: a node with a ZanuPreloader; quit when ZanuCenter::QuitRequested().
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "plugins/zanu/desktop_device_objects.h"

namespace eng {
class FrameLoop;
class IHttp;
} // namespace eng

namespace zanu {

struct ZanuDesktopOptions {
    /// The configuration text; "" reads ZanuTemplate::kConfigPath from the assets.
    std::string configJson;
    /// When set, every service host points here (e.g. "http://127.0.0.1:8917").
    std::string hostsBaseUrl;
    /// The HTTP client to use; null makes one that this runtime owns.
    eng::IHttp* http = nullptr;
    ZanuPluginSettings plugin;
    /// Keep the client id under the program's data folder when no file is given.
    bool clientIdInDataFolder = true;
    /// Without `plugin.adNetworksSource`: read the simulated ad networks' settings from the
    /// scenario host's "/sim/networks" before each load.
    bool simulatedNetworksFromServices = true;
};

class ZanuDesktopRuntime {
public:
    /// Null (with `error`) when the configuration cannot be used.
    static std::unique_ptr<ZanuDesktopRuntime> Install(eng::FrameLoop& loop, ZanuDesktopOptions options,
                                                       std::string& error);
    /// A configuration file's text (for ZanuDesktopOptions::configJson): a regular file of at
    /// most 1 MB; else nothing, and `error` says why.
    static std::optional<std::string> ReadConfigFile(const std::filesystem::path& path, std::string& error);
    ~ZanuDesktopRuntime();
    ZanuDesktopRuntime(const ZanuDesktopRuntime&) = delete;
    ZanuDesktopRuntime& operator=(const ZanuDesktopRuntime&) = delete;

    DesktopDeviceObjects& objects() { return *m_objects; }
    eng::IHttp& http() { return *m_http; }

private:
    ZanuDesktopRuntime() = default;
    std::unique_ptr<eng::IHttp> m_ownedHttp;
    eng::IHttp* m_http = nullptr;
    std::unique_ptr<DesktopDeviceObjects> m_objects;
    std::shared_ptr<ZanuDesktopRuntime*> m_self;
};

} // namespace zanu
