#pragma once
// One item of a parallax layer: it knows its extent through a size box, moves
// by the layer's shifts, and decides itself when it has entered and left the view.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/parallax/paralax_types.h"
#include "game/toolkit/object_pool_item_list.h"

namespace game {

class objectSizeGetter;

class ParalaxItem : public ObjectPoolItemList {
public:
    eng::Ref<objectSizeGetter> script_objectSizeGetter;
    eng::Ref<eng::Collider2D> intersectCollider;
    std::vector<eng::Ref<eng::Collider2D>> list_IntersectColliders;
    bool isCheckToIntersect = false;
    bool isStickyItem = false;
    /// x: for leaving, y: for entering, in half view sizes.
    eng::Vec2 borderCheckKoef{1, 1};
    ALLIGN_ITEM_TYPE itemAllignType = ALLIGN_ITEM_TYPE::use_layer;
    float allignItemFixedPosition = 0;
    bool isCheckToDestroy = true;
    bool isShow = false;
    int selfItemTypeEnum = -1;
    int itemGenerationNum = 0;
    std::function<void(ParalaxItem*)> OnParalaxItemShow;
    std::function<void(ParalaxItem*)> OnParalaxItemHide;

    bool IsShow() const { return isShow; }
    int SelfItemTypeEnum() const { return selfItemTypeEnum; }

    /// Leaves the layer and goes back to its pool (only with isCheckToDestroy).
    virtual void DestroyItem();
    virtual void SetImg() {}
    virtual void OnShiftUpdate() {}
    virtual void SetItemTypeEnum() {}
    virtual void Init_Virtual() {}
    virtual void SetUserParam() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    /// Moves by `_shift` along the axis, then shows or leaves as the view's borders say.
    virtual void SetShift(float _shift, DIRECTION_MODE dMode, ITEM_MOVE_DIRECTION_MODE imdMode);

    /// The item's box (left, bottom, width, height) in world units; at the node when it has no size box.
    eng::Rect Box();
    /// The size box's GetLocalDistance (zero without one).
    eng::Vec3 LocalDistance(float px, float py);
};

} // namespace game
