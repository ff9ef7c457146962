#pragma once
// A complete SDK started without a network, for tests and tools that need
// ZanuCenter running: its HTTP client answers every request at once (scenario
// replies are an empty gzip object, collectors accept), and the plug-in bridge
// is the desktop one with a client id kept in memory.
//
//   zanu::ZanuLocalSdk sdk;
//   ASSERT_TRUE(sdk.Start(loop)); // steps `loop` until the SDK reports _INSTA
//   // ... ZanuCenter::Create now answers _ALREADY_INSTALLED at once.
#include <memory>
#include <string>

#include "engine/platform/fake_http.h"
#include "plugins/zanu/desktop_device_objects.h"

namespace eng {
class FrameLoop;
}

namespace zanu {

class ZanuLocalSdk {
public:
    /// `configJson` "" uses a small configuration with every ad type in use.
    explicit ZanuLocalSdk(std::string configJson = "");
    ~ZanuLocalSdk();
    ZanuLocalSdk(const ZanuLocalSdk&) = delete;
    ZanuLocalSdk& operator=(const ZanuLocalSdk&) = delete;

    /// Registers the template on the loop's world, creates the SDK and steps
    /// frames until it reports; false when it did not within `maxFrames`.
    bool Start(eng::FrameLoop& loop, int maxFrames = 600);
    eng::FakeHttp& http() { return m_http; }

private:
    std::string m_config;
    eng::FakeHttp m_http;
    std::unique_ptr<DesktopDeviceObjects> m_objects;
};

} // namespace zanu
