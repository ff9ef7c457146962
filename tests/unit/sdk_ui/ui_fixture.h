#pragma once
// A World with a frame loop and input, the shipped assets (textures, locale file, flags), an
// in-memory settings store and the SDK's Layouts object built and started as the root template does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/frame_loop.h"
#include "engine/app/resource_loaders.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/memory_prefs.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/render/screen.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/layouts_builder.h"
#include "sdk/ui/locales.h"

namespace zanu::test {

class UiTest : public ::testing::Test {
protected:
    eng::World world;
    eng::FrameLoop loop{world};
    eng::Input input;
    eng::MemoryPrefs prefs;
    eng::Resources resources{std::getenv("CARWASH_ASSETS") ? std::getenv("CARWASH_ASSETS") : ""};
    eng::Node* root = nullptr;
    Layouts* layouts = nullptr;

    UiTest() {
        eng::Prefs::setCurrent(&prefs);
        eng::Resources::setCurrent(&resources);
        eng::registerResourceLoaders(resources);
        eng::Device::instance().reset();
        eng::Device::instance().setSystemLanguage(10);
        loop.inputStages.push_back([this] { input.beginFrame(); });
        Layouts::Release();
        Locales::Release();
    }
    ~UiTest() override {
        Layouts::Release();
        Locales::Release();
        world.flushDestroys();
        eng::Resources::setCurrent(nullptr);
        eng::Prefs::setCurrent(nullptr);
        eng::Device::instance().reset();
    }

    /// Builds and starts Layouts on a screen of `w` x `h` pixels with the device reporting `orientation`.
    Layouts& Start(int w = 1280, int h = 720, std::optional<int> orientation = std::nullopt) {
        SetScreen(w, h);
        eng::Device::instance().setOrientation(orientation);
        root = world.createNode("ZanuCenter");
        root->setPosition({0, 10, 0});
        layouts = LayoutsBuilder::Build(*root);
        layouts->Init();
        return *layouts;
    }
    void SetScreen(int w, int h) {
        eng::Screen::setSize(w, h);
        eng::Device::instance().setScreenSize(w, h);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) loop.step(1.0f / 60.0f);
    }
    /// Screen pixel of a world point seen by the UI camera.
    eng::Vec2 ScreenOf(eng::Vec3 world) const {
        const eng::Vec3 s = layouts->_camera()->worldToScreen(world);
        return {s.x, s.y};
    }
    void Tap(eng::Vec2 screen) {
        input.push(eng::InputEvent::down(0, screen));
        frames();
        input.push(eng::InputEvent::up(0, screen));
    }
};

} // namespace zanu::test
