/*
 * Moves an item by a shift and compares its box with the camera view to find the moment it enters
 * and the moment it leaves. Entering notifies the layer, which may generate the next item during
 * that call; leaving notifies it again and hands the item back to its pool.
 */
#include "game/parallax/paralax_item.h"

#include "engine/core/node.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/object_pool_controller_list.h"
#include "game/toolkit/object_size_getter.h"
#include "game/toolkit/useful_features.h"

namespace game {

eng::Rect ParalaxItem::Box() {
    if (objectSizeGetter* s = script_objectSizeGetter.get()) return s->GetObjectRect();
    const eng::Vec3 p = node().position();
    return {p.x, p.y, 0, 0};
}

eng::Vec3 ParalaxItem::LocalDistance(float px, float py) {
    objectSizeGetter* s = script_objectSizeGetter.get();
    return s ? s->GetLocalDistance(px, py) : eng::Vec3{};
}

void ParalaxItem::DestroyItem() {
    if (!isCheckToDestroy) return;
    OnHide();
    // The layer drops the item from its live list here, before the pool receives it.
    if (OnParalaxItemHide) OnParalaxItemHide(this);
    if (ObjectPoolControllerList* pool = objectPool.get()) pool->addObject(this);
}

void ParalaxItem::SetShift(float _shift, DIRECTION_MODE dMode, ITEM_MOVE_DIRECTION_MODE imdMode) {
    eng::Vec3 p = node().position();
    if (dMode == DIRECTION_MODE::horisontal) p.x += _shift;
    else p.y += _shift;
    node().setPosition(p);

    CameraController* cc = CameraController::instance.get();
    const eng::Vec3 c = cc && cc->MainCamera() ? cc->MainCamera()->node().position() : eng::Vec3{};
    const eng::Vec2 view = UsefulFeatures::CameraSize();
    const eng::Rect b = Box();
    const bool forward = imdMode == ITEM_MOVE_DIRECTION_MODE::forward;
    const bool horizontal = dMode == DIRECTION_MODE::horisontal;
    const float half = horizontal ? view.x / 2 : view.y / 2;
    const float centre = horizontal ? c.x : c.y;
    const float lo = horizontal ? b.x : b.y;
    const float hi = horizontal ? b.xMax() : b.yMax();
    if (!isShow) {
        // Forward items enter over the upper border: with the centre at 0, half a view of 5 and a
        // factor of 1, an item enters once its low edge is below 5.
        const bool entered =
            forward ? lo < centre + borderCheckKoef.y * half : hi > centre - borderCheckKoef.y * half;
        if (entered) {
            if (OnParalaxItemShow) OnParalaxItemShow(this);
            isShow = true;
            OnShow();
        }
        // An item that has just entered is not tested for leaving until its next shift.
        return;
    }
    OnShiftUpdate();
    // With the same numbers, a forward item leaves once its high edge is below -5.
    const bool left = forward ? hi < centre - borderCheckKoef.x * half : lo > centre + borderCheckKoef.x * half;
    if (left) DestroyItem();
}

} // namespace game
