#pragma once
// The ads side on the SDK test fixture: a scripted device bridge whose ad
// units record their calls and report what the test tells them (the SDK's
// proxy carries each report to the main thread, delivered on the next frame),
// images served by the scripted HTTP client, a pinned clock, and the
// facade's flags set for network 3 and cross-promotion.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/flow/main_thread.h"
#include "engine/render/texture.h"
#include "sdk/ads/ad_scenario_engine.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/ads/scenario_interstitial.h"
#include "sdk/ads/scenario_reward.h"
#include "engine/platform/device_objects.h"
#include "sdk/net/t_bendrix_scenario.h"
#include "tests/unit/sdk/sdk_fixture.h"

namespace zanu::test {

/// One scripted device-side ad unit.
class ScriptedUnit : public eng::IDeviceObject {
public:
    ScriptedUnit(std::string className, std::shared_ptr<eng::IDeviceProxy> proxy)
        : className(std::move(className)), proxy(std::move(proxy)) {}
    eng::DeviceValue Call(const std::string& method, const eng::DeviceArgs& args) override {
        std::string entry = method;
        if (method == "Load") entry += "(" + eng::DeviceString(args, 0) + "," + std::to_string(eng::DeviceInt(args, 1)) + ")";
        calls.push_back(entry);
        return std::monostate{};
    }
    void Report(const std::string& method, eng::DeviceArgs args = {}) { proxy->Invoke(method, args); }
    int Loads() const {
        int n = 0;
        for (const auto& c : calls) n += c.rfind("Load(", 0) == 0;
        return n;
    }
    std::string className;
    std::shared_ptr<eng::IDeviceProxy> proxy;
    std::vector<std::string> calls;
};

class ScriptedDeviceObjects : public eng::IDeviceObjects {
public:
    std::shared_ptr<eng::IDeviceObject> Create(const std::string& className, const std::string&,
                                          std::shared_ptr<eng::IDeviceProxy> proxy, const eng::DeviceArgs&) override {
        auto unit = std::make_shared<ScriptedUnit>(className, std::move(proxy));
        units[className] = unit;
        return unit;
    }
    ScriptedUnit* Unit(const std::string& suffix) {
        for (auto& [name, unit] : units)
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return unit.get();
        return nullptr;
    }
    std::map<std::string, std::shared_ptr<ScriptedUnit>> units;
};

class AdsTest : public SdkTest {
protected:
    ScriptedDeviceObjects device;
    std::map<std::string, std::string> images; ///< URL → PNG bytes served; anything else 404
    std::unique_ptr<AdScenarioEngine> engine;

    AdsTest() {
        eng::DeviceObjects::SetCurrent(&device);
        ZanuClock::SetFixedMilliseconds(1'700'000'000'000LL);
        variDar->m_isAdmob = true;
        variDar->m_isCrossPromotion = true;
        variDar->m_bannerIsUse = variDar->m_interstitialIsUse = variDar->m_rewardIsUse = true;
        variDar->m_interstitialPeriodShow = 30;
        http.setResponder([this](const eng::HttpRequest& r) {
            auto it = images.find(r.url);
            if (it != images.end()) {
                eng::HttpResponse ok = eng::FakeHttp::okResponse("");
                ok.body.assign(it->second.begin(), it->second.end());
                return ok;
            }
            if (r.url.find("/api/") != std::string::npos) return eng::FakeHttp::okResponse("{}");
            return eng::FakeHttp::okResponse("", 404);
        });
        StartTransport();
        Bendrix::Create(nullptr);
        engine = std::make_unique<AdScenarioEngine>(*host);
        Bendrix::SetScenarioEngine(engine.get());
    }

    ~AdsTest() override {
        Bendrix::SetScenarioEngine(nullptr);
        engine.reset(); // the scenarios go with it
        eng::DeviceObjects::SetCurrent(nullptr);
        eng::MainThread::drain();
    }

    void Advance(int seconds) {
        ZanuClock::SetFixedMilliseconds(1'700'000'000'000LL + (offset += seconds) * 1000LL);
    }
    long long Now() const { return 1'700'000'000LL + offset; }

    static std::string Png(int w = 8, int h = 4) {
        eng::Texture t(w, h);
        t.fill({200, 30, 30, 255});
        auto bytes = t.encodeToPng();
        return {bytes.begin(), bytes.end()};
    }

    /// A queue from rule texts such as {"U":1,"A":3,"L":-1,"V":0,"S":30,"P":0}.
    static TBendrix_Queue Queue(int type, const std::string& rules) {
        TBendrix_Queue q;
        std::string error;
        EXPECT_TRUE(TBendrix_Scenario::ReadQueue("{\"A\":" + std::to_string(type) + ",\"R\":[" + rules + "]}", q, error))
            << error;
        return q;
    }
    /// Gives a scenario its rules and starts loading.
    static void Feed(Scenario& s, const TBendrix_Queue& q) { s.SetScenario(AdScenarioEngine::ConvertQueue(q))(); }

    /// Ad events sent so far with this path ("/api/ETShow", ...).
    std::vector<const eng::HttpRequest*> Sent(const std::string& path) const {
        std::vector<const eng::HttpRequest*> out;
        for (const auto& s : http.sent())
            if (s.request.url.find(path + "?") != std::string::npos) out.push_back(&s.request);
        return out;
    }

private:
    long long offset = 0;
};

} // namespace zanu::test
