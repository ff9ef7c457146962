/*
 * Wires the SDK to a desktop frame loop and undoes the global part of that wiring on destruction.
 * Install registers the template, chooses an HTTP client, completes the plug-in options, publishes
 * the client and the bridge through static setters, and adds two stages to the loop. The stages
 * reach the runtime through a weak pointer to m_self, so they do nothing once it is gone. The
 * caller must keep the returned runtime for as long as the SDK is to run.
 */
#include "plugins/zanu/zanu_desktop_runtime.h"

#include "engine/app/frame_loop.h"
#include "engine/core/small_file.h"
#include "engine/core/world.h"
#include "engine/platform/curl_http.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "sdk/core/sdk_services.h"
#include "sdk/core/zanu_center.h"
#include "sdk/core/zanu_template.h"
#include "sdk/net/build_config.h"

namespace zanu {

namespace {
/// The configuration is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxConfigBytes = 1024 * 1024;
} // namespace

std::optional<std::string> ZanuDesktopRuntime::ReadConfigFile(const std::filesystem::path& path, std::string& error) {
    std::string text;
    switch (eng::readSmallFile(path, kMaxConfigBytes, text)) {
    case eng::SmallFileError::None: break;
    case eng::SmallFileError::TooLarge: error = path.string() + " is larger than 1 MB"; return std::nullopt;
    default: error = path.string() + " is not a readable file"; return std::nullopt;
    }
    // Install takes an empty configJson as a request for the bundled configuration, so an empty
    // file is reported here instead of silently selecting that one.
    if (text.empty()) {
        error = path.string() + " is empty";
        return std::nullopt;
    }
    return text;
}

std::unique_ptr<ZanuDesktopRuntime> ZanuDesktopRuntime::Install(eng::FrameLoop& loop, ZanuDesktopOptions options,
                                                                std::string& error) {
    std::string config = options.configJson;
    if (config.empty()) {
        auto text = eng::Resources::current().readText(ZanuTemplate::kConfigPath);
        if (!text) {
            error = std::string("cannot read ") + ZanuTemplate::kConfigPath;
            return nullptr;
        }
        config = *text;
    }
    // Registration comes before the client, bridge and stages are installed, so a configuration
    // that is refused leaves none of them behind.
    if (!ZanuTemplate::Register(loop.world(), config, error)) {
        if (options.configJson.empty()) error = std::string(ZanuTemplate::kConfigPath) + ": " + error;
        return nullptr;
    }
    if (!options.hostsBaseUrl.empty()) ZanuTemplate::PointHostsAt(options.hostsBaseUrl);

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ZanuDesktopRuntime> runtime(new ZanuDesktopRuntime());
    if (options.http) {
        // A client passed in stays the caller's and must outlive the runtime, since the HTTP stage
        // steps it through this raw pointer.
        runtime->m_http = options.http;
    } else {
        runtime->m_ownedHttp = std::make_unique<eng::CurlHttp>();
        runtime->m_http = runtime->m_ownedHttp.get();
    }
    // The simulated networks read their settings from the scenario service's host (the local stand-in).
    if (options.plugin.adNetworksSource.empty() && options.simulatedNetworksFromServices)
        options.plugin.adNetworksSource = BuildConfig::_URL_BENDRIX + "/sim/networks";
    // If the file name stays empty, the plug-in keeps its id in memory.
    if (options.plugin.clientIdFile.empty() && options.clientIdInDataFolder)
        options.plugin.clientIdFile = eng::DataFolder::path() / "zanu_client_id";
    runtime->m_objects = std::make_unique<DesktopDeviceObjects>(options.plugin);
    runtime->m_self = std::make_shared<ZanuDesktopRuntime*>(runtime.get());

    SdkServices::SetHttp(runtime->m_http);
    eng::DeviceObjects::SetCurrent(runtime->m_objects.get());

    // The stages outlive nothing: they check that the runtime still exists.
    std::weak_ptr<ZanuDesktopRuntime*> weak = runtime->m_self;
    // lock() keeps the pointer cell alive, not the runtime itself, so the runtime must not be
    // destroyed while a stage is running. Plugin() is null until the SDK has made its main object.
    loop.inputStages.push_back([weak] {
        if (auto self = weak.lock())
            if (auto plugin = (*self)->m_objects->Plugin())
                plugin->OnWindowSize(eng::Device::instance().screenWidth(), eng::Device::instance().screenHeight());
    });
    loop.httpStages.push_back([weak] {
        if (auto self = weak.lock()) (*self)->m_http->step();
    });
    return runtime;
}

ZanuDesktopRuntime::~ZanuDesktopRuntime() {
    // The SDK's transport and bridge use what this runtime owns: end them first.
    ZanuCenter::ReleaseServices();
    // The comparisons leave alone a bridge or client that something else has installed since.
    if (eng::DeviceObjects::Current() == m_objects.get()) eng::DeviceObjects::SetCurrent(nullptr);
    if (SdkServices::Http() == m_http) SdkServices::SetHttp(nullptr);
    m_self.reset();
}

} // namespace zanu
