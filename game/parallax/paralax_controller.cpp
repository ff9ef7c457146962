/*
 * Passes one speed, or one manual distance, on to all the layers and answers whether a new item
 * collides with those already placed. SetSpeed either applies the speed at once or runs a tween
 * that feeds ApplySpeed, and Init stops that tween and resets the layers. Layers reach the
 * controller through the static instance while they generate items.
 */
#include "game/parallax/paralax_controller.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/parallax/paralax_item.h"

namespace game {

eng::Ref<ParalaxController> ParalaxController::instance;

void ParalaxController::onDestroy() {
    // Another controller may have taken over the instance since, and its reference must survive
    // this one's destruction.
    if (instance.get() == this) instance.reset();
}

void ParalaxController::Init() {
    instance = eng::Ref<ParalaxController>(this);
    if (speedTween) node().world().tweens().stop(speedTween);
    speedTween = 0;
    // Set directly, without ApplySpeed, because each layer's own Init zeroes its speed.
    currentSpeed = 0;
    for (auto& layer : list_ParalaxLayer)
        if (layer) layer->Init();
}

void ParalaxController::ApplySpeed(float speed) {
    if (speed == currentSpeed) return;
    currentSpeed = speed;
    for (auto& layer : list_ParalaxLayer)
        if (layer) layer->SetSpeed(speed);
}

void ParalaxController::SetSpeed(float _toSpeed, float _time, eng::Ease _easeType) {
    eng::Tweens& tweens = node().world().tweens();
    // Two running tweens would both write the speed, so the earlier one ends first; the new one
    // starts from the speed reached so far.
    if (speedTween) tweens.stop(speedTween);
    speedTween = 0;
    if (_time <= 0) {
        ApplySpeed(_toSpeed);
        return;
    }
    eng::Ref<ParalaxController> self(this);
    speedTween = tweens.value(&node(), currentSpeed, _toSpeed, _time)
                     .setEase(_easeType)
                     .setOnUpdate([self](float v) {
                         if (self) self->ApplySpeed(v);
                     })
                     .id();
}

void ParalaxController::update() {
    if (currentSpeed != 0 && OnParalaxControllerSpeedUpdate) OnParalaxControllerSpeedUpdate();
}

void ParalaxController::OnManualUpdate(float dist) {
    for (auto& layer : list_ParalaxLayer)
        if (layer) layer->OnManualMoveUpdate(dist);
}

void ParalaxController::RemoveAllItems() {
    for (auto& layer : list_ParalaxLayer)
        if (layer) layer->RemoveAllItems();
}

// With this answer, a candidate collides as soon as another listed item has a collider, wherever
// the two are; an override has to do the geometry.
bool ParalaxController::IsIntersect(eng::Collider2D*, eng::Collider2D*) { return true; }

bool ParalaxController::CheckLayersIntersect(ParalaxItem* genItem) {
    eng::Collider2D* mine = genItem->intersectCollider.get();
    for (auto& layer : list_ParalaxLayer) {
        if (!layer) continue;
        for (auto& ref : layer->List_ParalaxItem()) {
            ParalaxItem* item = ref.get();
            if (!item || item == genItem) continue;
            for (auto& c : item->list_IntersectColliders)
                if (c && IsIntersect(mine, c.get())) return true;
            if (item->intersectCollider && IsIntersect(mine, item->intersectCollider.get())) return true;
        }
    }
    return false;
}

bool ParalaxController::CheckItemsColliderIntersect(ParalaxItem* genItem, bool) {
    // An item without its own collider never counts as intersecting, and CheckLayersIntersect
    // relies on this check for a non-null item.
    if (!genItem || !genItem->intersectCollider) return false;
    return CheckLayersIntersect(genItem);
}

} // namespace game
