/*
 * Starts the SDK on a canned HTTP client and drives it until it reports. The constructor prepares
 * the responder and the device objects; Start registers the template, publishes both globally and
 * steps frames until the callback given to ZanuCenter::Create fires. The destructor releases the
 * services while the client and the objects still exist, then clears the globals that still point
 * to them.
 */
#include "plugins/zanu/zanu_local_sdk.h"

#include <chrono>
#include <thread>

#include "engine/app/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/gzip.h"
#include "sdk/core/sdk_services.h"
#include "sdk/core/zanu_center.h"
#include "sdk/core/zanu_template.h"

namespace zanu {
namespace {
const char* kDefaultConfig = R"({"variDar":{"accountId":"local","token":"local","applicationIdentifier":"org.example.local",
  "bannerIsUse":true,"interstitialIsUse":true,"rewardIsUse":true}})";
} // namespace

ZanuLocalSdk::ZanuLocalSdk(std::string configJson)
    : m_config(configJson.empty() ? kDefaultConfig : std::move(configJson)) {
    // The header name is compared case-sensitively, so "accept-encoding" gets the plain "{}" body
    // instead of the compressed one.
    m_http.setResponder([](const eng::HttpRequest& r) {
        for (const auto& [name, value] : r.headers)
            if (name == "Accept-Encoding" && value.find("gzip") != std::string::npos) {
                eng::HttpResponse gz = eng::FakeHttp::okResponse("");
                gz.body = eng::Gzip::compress(eng::Gzip::asBytes("{}"));
                return gz;
            }
        return eng::FakeHttp::okResponse("{}");
    });
    ZanuPluginSettings settings;
    settings.clientIdFile.clear(); // in memory
    m_objects = std::make_unique<DesktopDeviceObjects>(settings);
}

ZanuLocalSdk::~ZanuLocalSdk() {
    ZanuCenter::ReleaseServices();
    if (eng::DeviceObjects::Current() == m_objects.get()) eng::DeviceObjects::SetCurrent(nullptr);
    if (SdkServices::Http() == &m_http) SdkServices::SetHttp(nullptr);
}

bool ZanuLocalSdk::Start(eng::FrameLoop& loop, int maxFrames) {
    std::string error;
    if (!ZanuTemplate::Register(loop.world(), m_config, error)) {
        eng::Log::error("ZanuLocalSdk: ", error);
        return false;
    }
    SdkServices::SetHttp(&m_http);
    eng::DeviceObjects::SetCurrent(m_objects.get());
    bool reported = false;
    ZanuCenter::Create([&reported](EZanuResult) { reported = true; });
    // The default 600 frames are 10 seconds of game time at 1/60 each, but little more than 0.6
    // seconds of sleeping. Running out returns false and leaves the globals set until the
    // destructor.
    for (int i = 0; i < maxFrames && !reported; ++i) {
        loop.step(1.0f / 60.0f);
        m_http.step();
        // The plug-in answers from its own thread: give it a moment.
        if (!reported) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return reported;
}

} // namespace zanu
