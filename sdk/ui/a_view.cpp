#include "sdk/ui/a_view.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "sdk/ui/layouts.h"

namespace zanu {

eng::Collider2D* AView::NearestCollider(eng::Vec2 _screen) {
    Layouts* layouts = Layouts::_thisLayouts();
    if (!layouts || !layouts->mc_camera) return nullptr;
    const eng::Vec3 p = layouts->mc_camera->screenToWorld({_screen.x, _screen.y, 0});
    eng::Collider2D* nearest = nullptr;
    float nearestZ = std::numeric_limits<float>::infinity();
    for (eng::Collider2D* c : eng::Physics2D::current().overlapPointAll(p.xy())) {
        // Game colliders under the same point are skipped, so they cannot cover an SDK button.
        if (c->node().layer() != Layouts::kLayer) continue;
        // The smaller world z wins: of colliders at -2 and 1, the one at -2 is taken.
        const float z = c->node().position().z;
        if (z <= nearestZ) { // of equal z the later-created one, as the physics query does
            nearest = c;
            nearestZ = z;
        }
    }
    return nearest;
}

AButton* AView::ButtonOf(eng::Collider2D* _collider) {
    // The tap area may sit on a part of the button (its background).
    return _collider ? _collider->node().getInParent<AButton>() : nullptr;
}

AButton* AView::PrimaryPointerButton() {
    eng::Input* input = eng::Input::current();
    if (!input) return nullptr;
    const std::optional<eng::Vec2> down = input->primaryPointerDown();
    return down ? ButtonOf(NearestCollider(*down)) : nullptr;
}

void AView::update() {
    if (!m_isHitTest) return;
    AButton* button = PrimaryPointerButton();
    if (!button) return;
    // A button of another layout is that layout's to deliver: a press-animated button keeps the
    // first view's delegate, so a view of a layout lying under it would swallow the tap.
    const ALayout* mine = node().getInParent<ALayout>();
    const ALayout* its = button->node().getInParent<ALayout>();
    if (mine && its && mine != its) return;
    eng::Ref<AView> self(this);
    button->Click([self](AButton& b) {
        if (AView* v = self.get()) v->OnClick(b);
    });
}

eng::Node* ALayout::Instantiate(const std::string& _pathFull, float _positionZ, eng::Node* _parent) {
    Layouts* layouts = Layouts::_thisLayouts();
    // A parent given by the caller wins; the camera is only the fallback.
    if (!_parent && layouts && layouts->mc_camera) _parent = &layouts->mc_camera->node();
    eng::World& world = eng::World::current();
    eng::Node* node = world.instantiate(kLayoutsFolder + _pathFull, _parent);
    if (!node) {
        eng::Log::error("ALayout: no layout ", _pathFull);
        return nullptr;
    }
    const eng::Vec3 base = _parent ? _parent->position() : eng::Vec3{};
    // World position: x and y are the parent's, and z is offset from it, so a parent at z -10 with
    // offset 5 puts the layout at -5.
    node->setPosition({base.x, base.y, base.z + _positionZ});
    // Children are included because the collider may sit on any part of the layout, and
    // NearestCollider ignores other layers.
    node->setLayerRecursive(Layouts::kLayer);
    return node;
}

} // namespace zanu
