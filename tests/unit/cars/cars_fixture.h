/*
 * Gives car tests a running game world with the car catalogue in it and a drawing object that only
 * logs what it is told. SetUp registers loaders, sounds, the HTTP stage and the drawing class
 * first, and creates the car components last. Image requests go to FakeHttp, which a stage of the
 * frame loop steps and ReadFileUrl answers, so loading advances only while frames run. load drives
 * both loading routines that way. Derived fixtures call this SetUp first and may then replace the
 * drawing class, which is registered by name.
 */
#pragma once
// The game fixture on a 1280 x 720 screen with the car catalogue of the built
// assets (the real car templates and images, fetched through a scripted HTTP
// client that reads the files), silent timed sounds, and a drawing plug-in
// object that records every call the game makes through the bridge.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../game/game_fixture.h"
#include "content/game/car_templates.h"
#include "engine/app/resource_loaders.h"
#include "engine/platform/resources.h"
#include "engine/platform/device_objects.h"
#include "engine/platform/fake_http.h"
#include "engine/render/screen.h"
#include "game/audio/audio_clip_collector.h"
#include "game/audio/audio_controller.h"
#include "game/audio/sound_backend.h"
#include "game/audio/timed_sound_backend.h"
#include "game/cars/car_general.h"
#include "game/cars/cars_controller.h"
#include "game/cars/cars_textures.h"
#include "game/draw/draw_client_android.h"
#include "game/draw/draw_platform.h"

namespace game::test {

// One call as the game made it: the method name and its arguments, copied so that they can be
// checked after the call has returned.
struct DrawCall {
    std::string method;
    eng::DeviceArgs args;
};

/// Stands in for the device's drawing object: keeps the calls in order.
class RecordingDrawObject : public eng::IDeviceObject {
public:
    // Not owned: the vector belongs to the creator and must outlive this object.
    std::vector<DrawCall>* log;
    explicit RecordingDrawObject(std::vector<DrawCall>* l) : log(l) {}
    // Accepts any method name and answers with an empty value, so game code that expects data back
    // from the device gets none here.
    eng::DeviceValue Call(const std::string& m, const eng::DeviceArgs& a) override {
        log->push_back({m, a});
        return std::monostate{};
    }
};

class CarsTest : public GameTest {
protected:
    eng::FakeHttp http;
    TimedSoundBackend sound;
    AudioController* audio = nullptr;
    Cars_Controller* cars = nullptr;
    // Shared by all the recording objects of a test, so calls made before and after a Release end
    // up in one list.
    std::vector<DrawCall> calls;
    // Counts objects ever made by the factory, not those still alive.
    int drawObjects = 0;

    void SetUp() override {
        GameTest::SetUp();
        eng::registerResourceLoaders(eng::Resources::current());
        eng::Screen::setSize(1280, 720);
        UsefulFeatures::ResetCache();
        for (const char* clip : {"Cars/Car_Move", "Cars/Car_Show_Complete", "Cars/Tank_Move", "beep"})
            sound.addClip(std::string("Sounds/Effects/") + clip, 0.5f);
        sound.addClip("Sounds/Effects/fire", 3); // outlasts a shot, so shots can be counted
        SoundBackend::setCurrent(&sound);
        eng::Node* audioNode = world.createNode("Audio");
        audioNode->add<AudioClipCollector>()->isCollectLoadingSound = true;
        audio = audioNode->add<AudioController>();
        audio->Init();
        // The answer depends on the URL alone, so tests need not queue responses in the order of
        // the requests.
        http.setResponder([](const eng::HttpRequest& r) { return ReadFileUrl(r.url); });
        loop.httpStages.push_back([this] { http.step(); });
        // The factory captures this fixture and its call list, so it must be unregistered before
        // the fixture goes away.
        eng::DeviceObjects::RegisterClass(DrawClientAndroid::kClassName,
                                          [this](std::shared_ptr<eng::IDeviceProxy>, const eng::DeviceArgs&) {
                                              ++drawObjects;
                                              return std::shared_ptr<eng::IDeviceObject>(
                                                  std::make_shared<RecordingDrawObject>(&calls));
                                          });
        DrawPlatform::SetClient(nullptr);
        eng::Node* n = world.createNode("Cars");
        n->add<Cars_Textures>();
        cars = n->add<Cars_Controller>();
        // The template paths and the HTTP client are set before Init. The client is a member of
        // the fixture and stays owned by it.
        cars->list_CarsPrefabPath = content::CarTemplates::Register(world);
        cars->http = &http;
        cars->Init();
    }
    // The drawing class, the client and the current sound backend are global, and two of them
    // point into this fixture. Clearing them keeps the next test from reaching a destroyed object.
    void TearDown() override {
        eng::DeviceObjects::UnregisterClass(DrawClientAndroid::kClassName);
        DrawPlatform::SetClient(nullptr);
        SoundBackend::setCurrent(nullptr);
    }

    static eng::HttpResponse ReadFileUrl(const std::string& url) {
        if (url.rfind("file://", 0) != 0) return eng::FakeHttp::failure("not a file URL");
        std::string path;
        for (std::size_t i = 7; i < url.size(); ++i) {
            // Needs two characters after the percent sign, expected to be hex digits; a percent
            // sign too close to the end is copied as it is.
            if (url[i] == '%' && i + 2 < url.size()) {
                path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                path += url[i];
            }
        }
        // Binary mode keeps image bytes unchanged on platforms that translate line ends in text
        // mode.
        std::ifstream in(path, std::ios::binary);
        if (!in) return eng::FakeHttp::failure("no file");
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return eng::FakeHttp::okResponse(bytes);
    }

    /// Loads the cars' images (and the shared wheel) and runs frames until both routines report.
    void load(std::vector<int> ids, int maxFrames = 200) {
        // The shared resources are finished before the cars are requested. Each wait is capped at
        // maxFrames rounds, so a routine that never reports fails the check at the end and does
        // not hang.
        bool resources = false, done = false;
        cars->OnCarsController_LoadingResources_Complete = [&] { resources = true; };
        cars->LoadingResources();
        for (int i = 0; i < maxFrames && !resources; ++i) frames();
        cars->OnCarsController_LoadingCars_Complete = [&] { done = true; };
        cars->LoadingCars(std::move(ids));
        for (int i = 0; i < maxFrames && !done; ++i) frames();
        // A failed ASSERT returns from load only; the calling test goes on, already marked as
        // failed.
        ASSERT_TRUE(resources && done) << "the loading routines reported";
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> m;
        for (const auto& c : calls) m.push_back(c.method);
        return m;
    }
};

} // namespace game::test
