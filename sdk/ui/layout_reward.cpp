/*
 * Keeps one reward layout with no pictures of its own: Show only attaches what it is given and
 * never activates the node, while Hide still reports to the attached unit.
 */
#include "sdk/ui/layout_reward.h"

#include "engine/core/world.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ui/layouts.h"

namespace zanu {
namespace {
eng::Ref<LayoutReward> g_instance;
} // namespace

LayoutReward* LayoutReward::_this() { return g_instance.get(); }

void LayoutReward::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

// Forget comes first, while the reference still reaches the layout.
void LayoutReward::Release() {
    if (LayoutReward* r = g_instance.get()) r->Forget();
    g_instance.reset();
}

LayoutReward* LayoutReward::Create() {
    if (g_instance) return g_instance.get();
    LayoutReward* reward = CreateLayout<LayoutReward>(kPath, kPositionZ);
    if (!reward) return nullptr;
    g_instance = eng::Ref<LayoutReward>(reward);
    Layouts::AddFrameSetOrientation(reward);
    // No unit has been attached yet, so this only deactivates the node.
    reward->Hide();
    return reward;
}

// The display time is ignored, as there is no countdown.
void LayoutReward::Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                        const std::string& _urlClick, int) {
    Attach(_iOnLoaderAdUnit, _iOnClientAdUnit, _urlClick);
}

void LayoutReward::Hide() {
    node().setActive(false);
    if (IOnClientAdUnit* unit = mi_onClientAdUnit) unit->OnShowing();
}

void LayoutReward::RegisterTemplate(eng::World& _world) {
    _world.registerTemplate(std::string(kLayoutsFolder) + kPath, [](eng::Node& root) { root.add<LayoutReward>(); });
}

} // namespace zanu
