#pragma once
// A World with a frame loop, an in-memory settings store, a scripted HTTP
// client stepped in the loop's HTTP stage, and the SDK services the
// transport needs (local store, device information, ads facade, transport)
// hosted on one node, as ZanuCenter does.
#include <gtest/gtest.h>

#include "engine/app/frame_loop.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/fake_http.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/prefs.h"
#include "sdk/ads/bendrix.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/db_local.h"
#include "sdk/core/dev_info.h"
#include "sdk/core/thread_timer.h"
#include "sdk/core/zanu_clock.h"
#include "sdk/net/build_config.h"
#include "sdk/net/net_request.h"
#include "sdk/net/t_rate.h"

namespace zanu::test {

struct Host : eng::Component {};

class SdkTest : public ::testing::Test {
protected:
    eng::World world;
    eng::FrameLoop loop{world};
    eng::MemoryPrefs prefs;
    eng::FakeHttp http;
    eng::Node* root = nullptr;
    Host* host = nullptr;
    VariDar* variDar = nullptr;

    SdkTest() {
        eng::Prefs::setCurrent(&prefs);
        eng::Device::instance().reset();
        eng::Device::instance().setScreenSize(1280, 720);
        eng::Device::instance().setSystemLanguage(10);
        eng::Device::instance().setMake("Desk");
        eng::Device::instance().setModel("Top 1");
        BuildConfig::SetAllHosts("http://svc");
        loop.httpStages.push_back([this] { http.step(); });
        root = world.createNode("sdk");
        host = root->add<Host>();
        variDar = root->add<VariDar>();
        variDar->m_variDarAccountId = "acc";
        variDar->m_variDarToken = "tok";
        variDar->m_applicationIdentifier = "org.example.game";
        variDar->Publish();
    }

    ~SdkTest() override {
        NetRequest::Release();
        ThreadTimer::Release();
        Bendrix::Release();
        DevInfo::Release();
        dbLocal::Release();
        TRate::ResetStatics();
        ZanuClock::SetFixedMilliseconds(std::nullopt);
        eng::Prefs::setCurrent(nullptr);
        eng::Device::instance().reset();
    }

    /// The local store, device information (client id "cid", type 2) and the transport.
    NetRequest& StartTransport() {
        dbLocal::Create(prefs);
        DevInfo::Create(variDar->GetPackageName(), variDar->_eStoreType());
        DevInfo::_thisW()->OnCreate(2, "cid", "OS 1", "77");
        NetRequest* net = NetRequest::Create(http);
        net->Init(*host, "?id=acc&token=tok");
        return *net;
    }

    void frames(int n = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) loop.step(dt);
    }
    /// Steps frames of 1/60 s until `seconds` of game time have passed.
    void runSeconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    const eng::HttpRequest& sentAt(std::size_t i) const { return http.sent().at(i).request; }
    std::size_t sentCount() const { return http.sent().size(); }

public:
    static std::vector<std::string> Keys(const eng::HttpRequest& r) {
        std::vector<std::string> keys;
        for (const auto& f : r.formFields) keys.push_back(f.first);
        return keys;
    }
    static std::string Field(const eng::HttpRequest& r, const std::string& key) {
        for (const auto& f : r.formFields)
            if (f.first == key) return f.second;
        return "<absent>";
    }
    static std::string Header(const eng::HttpRequest& r, const std::string& key) {
        for (const auto& h : r.headers)
            if (h.first == key) return h.second;
        return "<absent>";
    }
};

} // namespace zanu::test
