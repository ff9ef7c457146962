// The carwash program: parses the command line and runs the game.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app_runner.h"
#include "engine/app/command_line.h"
#include "engine/app/media_demo.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/app/game_setup.h"
#include "game/app/service_start_wait.h"
#include "plugins/draw/desktop_draw_plugin.h"
#include "plugins/zanu/zanu_desktop_runtime.h"
#include "sdk/core/fps.h"
#include "sdk/ui/panel_opener.h"
#include "sdk/ui/ui_zanu.h"
#include "engine/render/camera.h"
#include "sdk/core/zanu_center.h"
#include "sdk/core/zanu_template.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = eng::CommandLine::parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "carwash: %s\n%s", error.c_str(), eng::CommandLine::usage("carwash").c_str());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", eng::CommandLine::usage("carwash").c_str());
        return 0;
    }
    if (cl->version) {
        std::printf("carwash %s\n", CARWASH_VERSION);
        return 0;
    }
    // Without its asset folder nothing can be shown: say what is missing and where it looked.
    if (const std::string missing = eng::Resources::checkRoot(eng::Resources::defaultRoot()); !missing.empty()) {
        std::fprintf(stderr, "carwash: the game cannot start: %s (%s)\n", missing.c_str(),
                     eng::Resources::defaultRootOrigin().c_str());
        return 1;
    }
    const bool mediaDemo = cl->setting("demo") == "media";
    // --demo=sdk: the service layer's demo panel instead of the game (for testers, never a child).
    const bool sdkDemo = cl->setting("demo") == "sdk";
    // --services=http://host:port points every service of the SDK at one server.
    const std::string services = cl->setting("services");
    // --sdk-config=FILE: the service layer's configuration (periods, ids) for a test or a tester.
    std::string sdkConfig;
    if (const std::string file = cl->setting("sdk-config"); !file.empty()) {
        auto text = zanu::ZanuDesktopRuntime::ReadConfigFile(file, error);
        if (!text) {
            std::fprintf(stderr, "carwash: --sdk-config: %s\n", error.c_str());
            return 2;
        }
        // A configuration given on purpose that the service layer cannot use stops the start.
        if (!zanu::ZanuTemplate::Check(*text, error)) {
            std::fprintf(stderr, "carwash: --sdk-config: %s is not a usable configuration: %s\n", file.c_str(),
                         error.c_str());
            return 2;
        }
        sdkConfig = std::move(*text);
    }
    eng::AppRunner runner(*cl);
    return runner.run([&](eng::AppContext& context) {
        if (mediaDemo) {
            eng::buildMediaDemo(context.world);
            return;
        }
        zanu::ZanuDesktopOptions options;
        options.hostsBaseUrl = services;
        options.configJson = sdkConfig;
        // --ad-networks=FILE|URL: the simulated ad networks' settings (default: the services' /sim/networks).
        options.plugin.adNetworksSource = cl->setting("ad-networks");
        std::string error;
        std::shared_ptr<zanu::ZanuDesktopRuntime> sdk = zanu::ZanuDesktopRuntime::Install(context.loop, options, error);
        if (sdk) {
            context.keepAlive->push_back(sdk);
            eng::IHttp* http = &sdk->http();
            *context.beforeHeadlessFrame = [http] { game::WaitForServiceStart(*http, std::chrono::milliseconds(100)); };
        } else {
            eng::Log::error("carwash: the service layer cannot start (", error, "); the game plays without ads and panels");
        }
        // The desktop drawing plug-in answers the game's drawing client through the bridge.
        context.keepAlive->push_back(drawplugin::DesktopDrawPlugin::Install());
        if (sdkDemo) {
            if (!sdk) return;
            eng::Node* panel = context.world.createNode("UIZanu");
            panel->setPosition({0, -20, 0});
            eng::Node* cameraNode = panel->createChild("Camera");
            cameraNode->setLocalPosition({0, 0, -10});
            auto* camera = cameraNode->add<eng::Camera>();
            camera->orthographicSize = 1;
            camera->cullingMask = eng::Camera::layerBit(zanu::UIZanu::kLayer);
            camera->backgroundColor = eng::Color{0.93f, 0.96f, 1, 1};
            panel->add<zanu::UIZanu>()->mc_camera = eng::Ref<eng::Camera>(camera);
            *context.quitCheck = [] { return zanu::ZanuCenter::QuitRequested(); };
            return;
        }
        if (const std::string panel = cl->setting("sdk-panel"); !panel.empty()) {
            eng::Node* opener = context.world.createNode("PanelOpener");
            context.world.setPersistent(opener);
            opener->add<zanu::PanelOpener>()->m_panel = panel;
        }
        if (cl->setting("fps") == "on") {
            eng::Node* fps = context.world.createNode("FPS");
            context.world.setPersistent(fps);
            fps->add<zanu::FPS>();
        }
        // With the service layer the preloader scene starts it first; without, the game scene alone.
        if (sdk) game::InstallGameScenes(context);
        else game::InstallGame(context);
    });
}
