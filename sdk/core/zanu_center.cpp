#include "sdk/core/zanu_center.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "sdk/ads/vari_dar.h"

namespace zanu {
namespace {
eng::Ref<ZanuCenter> g_instance;
bool g_quit = false;
} // namespace

IZanuCenter* ZanuCenter::_this() { return g_instance.get(); }
IZanuCenterExtra* ZanuCenter::_thisExtra() { return g_instance.get(); }
bool ZanuCenter::QuitRequested() { return g_quit; }

void ZanuCenter::Create(DL_OnZanuResult _onZanuResult) {
    if (g_instance) {
        if (_onZanuResult) _onZanuResult(EZanuResult::_ALREADY_INSTALLED);
        return;
    }
    eng::World& world = eng::World::current();
    eng::Node* root = world.createNode("ZanuCenter");
    root->setPosition({0, 10, 0});
    world.setPersistent(root);
    auto* center = root->add<ZanuCenter>();
    root->add<VariDar>()->Publish();
    g_instance = eng::Ref<ZanuCenter>(center);
    g_quit = false;
    if (_onZanuResult) _onZanuResult(EZanuResult::_INSTA);
}

void ZanuCenter::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void ZanuCenter::LoadScenaSetting(DL_OnZanuSettingClosed _onZanuSettingClosed, DL_OnZanuDone _onZanuFinish) {
    // No settings panel in this build: report it shown and closed at once.
    if (_onZanuSettingClosed) _onZanuSettingClosed(false);
    if (_onZanuSettingClosed) _onZanuSettingClosed(true);
    if (_onZanuFinish) _onZanuFinish();
}

void ZanuCenter::AppQuit() {
    eng::Log::info("ZanuCenter: AppQuit");
    g_quit = true;
}

void ZanuCenter::AppQuitTry(DL_OnButtonResponce _onButtonResponce) {
    // No quit dialog in this build: the answer is yes.
    if (_onButtonResponce) _onButtonResponce(EButtonResponse::_YES);
}

} // namespace zanu
