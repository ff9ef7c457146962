#pragma once
// A started SDK (no network) on a 1280 x 720 screen in English, with input, the shipped assets,
// an in-memory settings store and an application that records opened links; taps land on world
// points seen by the SDK's UI camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/frame_loop.h"
#include "engine/app/resource_loaders.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/render/screen.h"
#include "plugins/zanu/zanu_local_sdk.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/layout_parental_gate.h"
#include "sdk/ui/layouts.h"

namespace zanu::test {

class StartedSdk : public ::testing::Test {
protected:
    eng::World world;
    eng::FrameLoop loop{world};
    eng::Input input;
    eng::MemoryPrefs prefs;
    eng::Application app;
    eng::Resources resources{std::getenv("CARWASH_ASSETS") ? std::getenv("CARWASH_ASSETS") : ""};
    std::unique_ptr<ZanuLocalSdk> sdk;

    StartedSdk() {
        eng::Screen::setSize(1280, 720);
        eng::Device::instance().reset();
        eng::Device::instance().setScreenSize(1280, 720);
        eng::Device::instance().setSystemLanguage(10);
        eng::Prefs::setCurrent(&prefs);
        eng::Application::setCurrent(&app);
        app.setTestMode(true);
        eng::Resources::setCurrent(&resources);
        eng::registerResourceLoaders(resources);
        loop.inputStages.push_back([this] { input.beginFrame(); });
        sdk = std::make_unique<ZanuLocalSdk>();
    }
    ~StartedSdk() override {
        sdk.reset();
        world.flushDestroys();
        eng::Resources::setCurrent(nullptr);
        eng::Application::setCurrent(nullptr);
        eng::Prefs::setCurrent(nullptr);
        eng::Device::instance().reset();
    }
    void SetUp() override { ASSERT_TRUE(sdk->Start(loop)); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            loop.step(1.0f / 60.0f);
            sdk->http().step();
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    /// A finger down and up on the world point (two frames).
    void Tap(eng::Vec3 world) {
        const eng::Vec3 s = Layouts::_this()->_camera()->worldToScreen(world);
        input.push(eng::InputEvent::down(0, {s.x, s.y}));
        frames();
        input.push(eng::InputEvent::up(0, {s.x, s.y}));
        frames();
    }
    void Tap(const eng::Node& node) { Tap(node.position()); }

    /// The gate before links out, or null while it is not up.
    static FrameParentControl* LinkGate() {
        LayoutParentalGate* dialog = LayoutParentalGate::_this();
        return dialog && dialog->_isOpen() ? dialog->mc_frameParentControl.get() : nullptr;
    }
    /// Waits for the gate to take answers, then taps a right or a wrong digit (or the close button).
    void AnswerLinkGate(bool right, bool close = false) {
        FrameParentControl* gate = LinkGate();
        ASSERT_NE(gate, nullptr) << "the gate is not up";
        for (int i = 0; i < 5 * 60 && gate->_isRoutineRunning(); ++i) frames();
        ASSERT_FALSE(gate->_isRoutineRunning());
        if (close) return Tap(gate->mc_ysButBack.m_spRen->node());
        for (auto& d : gate->ml_butFrameParentControl)
            if ((d->_number() == gate->_rndAnswer()) == right) return Tap(d->node());
    }
    /// Runs frames until the gate has slid out and given its verdict (at most 5 s).
    void UntilLinkGateGone() {
        for (int i = 0; i < 5 * 60 && LinkGate(); ++i) frames();
        ASSERT_EQ(LinkGate(), nullptr) << "the gate is still up";
    }
};

} // namespace zanu::test
