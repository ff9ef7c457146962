#include "game/toolkit/hint_hand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/toolkit/camera_controller.h"

namespace game {
namespace {
constexpr float kHandZ = -3;       ///< in front of the buttons
constexpr float kPressScale = 0.85f;
constexpr float kTapLift = 0.12f;  ///< world units the hand lifts between taps
} // namespace

eng::Vec3 Hint_Hand::FromUi(const eng::Node& uiNode) {
    CameraController* cc = CameraController::instance.get();
    eng::Camera* ui = cc ? cc->GuiCamera() : nullptr;
    eng::Camera* main = cc ? cc->MainCamera() : nullptr;
    if (!ui || !main) return uiNode.position();
    return main->screenToWorld(ui->worldToScreen(uiNode.position()));
}

eng::Vec3 Hint_Hand::ToUi(eng::Vec3 mainWorld) {
    CameraController* cc = CameraController::instance.get();
    eng::Camera* ui = cc ? cc->GuiCamera() : nullptr;
    eng::Camera* main = cc ? cc->MainCamera() : nullptr;
    if (!ui || !main) return mainWorld;
    return ui->screenToWorld(main->worldToScreen(mainWorld));
}

void Hint_Hand::start() { Hide(); }

void Hint_Hand::Hide() {
    showing_ = false;
    if (eng::Node* h = hand.get()) h->setActive(false);
}

void Hint_Hand::update() {
    const eng::Input* input = eng::Input::current();
    if (input && input->touchCount() > 0) {
        idle_ = 0;
        if (showing_) Hide();
        return;
    }
    const float dt = node().world().time().unscaledDeltaTime;
    idle_ += dt;
    if (idle_ < kIdleSeconds) return;
    const std::optional<HintGesture> g = gesture ? gesture() : std::nullopt;
    if (!g) {
        if (showing_) Hide();
        return;
    }
    if (!showing_) {
        showing_ = true;
        phase_ = 0;
        if (eng::Node* h = hand.get()) h->setActive(true);
    } else {
        phase_ = std::fmod(phase_ + dt, kCycleSeconds);
    }
    Pose(*g);
}

void Hint_Hand::Pose(const HintGesture& g) {
    eng::Node* h = hand.get();
    if (!h) return;
    const float t = phase_ / kCycleSeconds; // 0..1 through one cycle
    eng::Vec3 at = g.to;
    float scale = 1;
    if (g.drag) {
        // Press at the start, glide over, lift at the end.
        const float move = std::clamp((t - 0.15f) / 0.65f, 0.0f, 1.0f);
        const float eased = move * move * (3 - 2 * move);
        at = g.from + (g.to - g.from) * eased;
        scale = t < 0.85f ? kPressScale : 1;
    } else {
        // Two taps a cycle: down at the point, up and a little aside between.
        const float lift = 0.5f - 0.5f * std::cos(4 * 3.14159265f * t);
        at = g.to + eng::Vec3{kTapLift * 0.6f, -kTapLift, 0} * lift;
        scale = kPressScale + (1 - kPressScale) * lift;
    }
    // The hand is drawn by the UI camera, over the buttons it may point at.
    const eng::Vec3 onUi = ToUi(at);
    h->setPosition({onUi.x, onUi.y, kHandZ});
    h->setLocalScale({scale, scale, 1});
}

} // namespace game
