/*
 * Keeps one background layer supplied with items. The incoming speed is scaled, turned into a
 * shift per frame and handed to the live items, while GenerateItem takes further ones from the
 * pool. Depending on the mode, it is called by the previous item's show callback, by a random
 * timer, or when totalDistance reaches nextGenerationFixedDistance. Init returns the live items to
 * the pool and resets the counters before the first item is made. list_ParalaxItem stays in order
 * of creation, because GetItemStartPos continues the row from its last entry; the hide callback
 * takes items out again.
 */
#include "game/parallax/paralax_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "engine/render/sprite_renderer.h"
#include "game/parallax/paralax_controller.h"
#include "game/parallax/paralax_item.h"
#include "game/toolkit/camera_controller.h"
#include "game/toolkit/useful_features.h"

namespace game {
namespace {

// Falls back to the origin when there is no controller or main camera, so placement still yields a
// position.
eng::Vec3 CameraPosition() {
    CameraController* cc = CameraController::instance.get();
    return cc && cc->MainCamera() ? cc->MainCamera()->node().position() : eng::Vec3{};
}

// The ends may come in either order, and equal ends return that value without drawing a random
// number.
float RandomIn(eng::World& world, eng::Vec2 range) {
    return range.x == range.y ? range.x : world.random().range(std::min(range.x, range.y), std::max(range.x, range.y));
}

} // namespace

// One wait, then one item. The layer is held through a Ref and tested again after the wait,
// because it may be gone by then. Repetition comes from GenerateItem, which calls StartTimer
// again.
struct ParalaxTimer {
    static eng::Routine Run(eng::Ref<ParalaxLayer> self) {
        if (!self) co_return;
        co_await eng::seconds(RandomIn(self->node().world(), self->itemsGenerayionTime));
        if (self) self->GenerateItem();
    }
};

// Any earlier wait is stopped first, so a layer never has two timers running. The other modes
// leave without setting the flag.
void ParalaxLayer::StartTimer() {
    if (itemGenerationMode != ITEM_GENERATION_MODE::time) return;
    stopRoutine(timerRoutine);
    isStartGenerationTimer = true;
    if (isActiveAndEnabled()) timerRoutine = startRoutine(ParalaxTimer::Run(eng::Ref<ParalaxLayer>(this)));
}

void ParalaxLayer::StopTimer() {
    stopRoutine(timerRoutine);
    timerRoutine = {};
    isStartGenerationTimer = false;
}

float ParalaxLayer::AlongSize(ParalaxItem* item) {
    const eng::Rect b = item->Box();
    return directionMode == DIRECTION_MODE::horisontal ? b.w : b.h;
}

// Generation is re-enabled here, so a layer that had reached its item limit starts afresh. The
// pool is refilled before the first GenerateItem needs it.
void ParalaxLayer::Init() {
    curSpeed = 0;
    StopTimer();
    totalDistance = 0;
    objectGenerationCount = 0;
    isItemCanFlip = false;
    isActiveGeneration = true;
    GenerateStartObjects();
    const eng::Vec2 view = UsefulFeatures::CameraSize();
    const bool forward = itemMoveDirection == ITEM_MOVE_DIRECTION_MODE::forward;
    // A horizontal forward layer with startGeneraionKoef -1 and a view 10 wide gets its first mark
    // at -1 * 10 * -0.5 = 5, before AdvanceMark adds its share.
    if (directionMode == DIRECTION_MODE::horisontal)
        nextGenerationFixedDistance = startGeneraionKoef * view.x * (forward ? -0.5f : 0.5f);
    else
        nextGenerationFixedDistance = startGeneraionKoef * view.y * (forward ? 0.5f : -0.5f);
    if (itemGenerationMode == ITEM_GENERATION_MODE::distance_fixed) AdvanceMark(nullptr, 0.2f);
    else if (itemGenerationMode == ITEM_GENERATION_MODE::distance_between) GenerateItem();
}

// Live items go back to the pool before the list is cleared; then each template is stocked with
// startGenerationPoolCount objects, so 3 templates with a count of 2 ask for 6.
void ParalaxLayer::GenerateStartObjects() {
    for (auto& ref : std::vector<eng::Ref<ParalaxItem>>(list_ParalaxItem))
        if (ref) addObject(ref.get());
    list_ParalaxItem.clear();
    for (int id = 0; id < static_cast<int>(prefabObjectList.size()); ++id)
        for (int k = 0; k < startGenerationPoolCount; ++k)
            if (ObjectPoolItemList* obj = getNewObject(id)) addObject(obj, id);
}

// The timer is started only when it is not already running. Repeated calls while the speed is
// being animated therefore do not restart the wait again and again.
void ParalaxLayer::SetSpeed(float _speed) {
    curSpeed = speedKoef * _speed;
    if (curSpeed != 0) {
        if (!isStartGenerationTimer) StartTimer();
    } else {
        StopTimer();
    }
}

// Items with a selfItemSpeed keep moving while the shared speed is 0; a time scale of 0 halts
// both.
void ParalaxLayer::update() {
    if (node().world().time().timeScale == 0) return;
    if (curSpeed != 0 || selfItemSpeed != 0) Move();
}

void ParalaxLayer::Move() {
    Shift((GetCurSpeed() + selfItemSpeed) * node().world().time().deltaTime, false);
}

// Unlike Shift, this adds the distance with its sign and before scaling: with speedKoef 0.5 a dist
// of 2 moves the items by 1 but totalDistance by 2.
void ParalaxLayer::OnManualMoveUpdate(float dist) {
    totalDistance += dist;
    const float shift = speedKoef * dist;
    for (auto& ref : std::vector<eng::Ref<ParalaxItem>>(list_ParalaxItem.rbegin(), list_ParalaxItem.rend()))
        if (ref) ref->SetShift(shift, directionMode, itemMoveDirection);
    CheckFixedDistance(true);
}

void ParalaxLayer::Shift(float shift, bool manual) {
    totalDistance += std::fabs(shift);
    // A copy, last to first: items may leave (and new ones join) during the pass.
    for (auto& ref : std::vector<eng::Ref<ParalaxItem>>(list_ParalaxItem.rbegin(), list_ParalaxItem.rend()))
        if (ref) ref->SetShift(shift, directionMode, itemMoveDirection);
    // Checked after the items have moved, so an item generated here does not also receive this
    // step's shift.
    CheckFixedDistance(manual);
}

// Makes at most one item per call, even if a long step passed the mark by far; GenerateItem then
// moves the mark on.
void ParalaxLayer::CheckFixedDistance(bool manual) {
    if (itemGenerationMode != ITEM_GENERATION_MODE::distance_fixed) return;
    const bool forward = itemMoveDirection == ITEM_MOVE_DIRECTION_MODE::forward;
    bool reached;
    if (manual && directionMode == DIRECTION_MODE::horisontal)
        reached = forward ? nextGenerationFixedDistance >= totalDistance : nextGenerationFixedDistance <= totalDistance;
    else
        // Automatic moves count the distance without sign, so both directions reach the mark from below.
        reached = nextGenerationFixedDistance <= totalDistance;
    if (reached) GenerateItem();
}

// Moves the mark by a random gap plus the item's length. A gap of 2 and an item 4 long with share
// 1 add 6; without an item, share 0.2 adds 0.4. A negative sum counts as 0 when there is an item.
void ParalaxLayer::AdvanceMark(ParalaxItem* item, float share) {
    const eng::Vec2 range = directionMode == DIRECTION_MODE::horisontal ? itemsOffsetX : itemsOffsetY;
    const float step = RandomIn(node().world(), range) + (item ? AlongSize(item) : 0);
    // Never stand still: an empty layer still moves its mark on.
    nextGenerationFixedDistance += std::max(step * share, item ? 0.0f : 0.01f);
}

// Passing true just sets the flag: no item is made and no timer started here. Passing false
// destroys waiting items instead of pooling them, while items already in view travel on until they
// leave. The loop runs over a copy because it erases from the list.
void ParalaxLayer::IsActiveGeneration(bool value) {
    isActiveGeneration = value;
    if (value) return;
    StopTimer();
    for (auto& ref : std::vector<eng::Ref<ParalaxItem>>(list_ParalaxItem)) {
        ParalaxItem* item = ref.get();
        if (!item || item->isShow) continue;
        list_ParalaxItem.erase(std::find(list_ParalaxItem.begin(), list_ParalaxItem.end(), ref));
        item->node().destroy();
    }
}

void ParalaxLayer::RemoveAllItems() {
    for (auto& ref : std::vector<eng::Ref<ParalaxItem>>(list_ParalaxItem.rbegin(), list_ParalaxItem.rend()))
        if (ref) ref->DestroyItem();
    // Also forgets items that DestroyItem left in place, such as those with isCheckToDestroy off;
    // the layer no longer moves them.
    list_ParalaxItem.clear();
}

// This is the link of the distance_between chain: an item coming into view asks for its successor.
void ParalaxLayer::OnParalaxItemShow(ParalaxItem*) {
    if (itemGenerationMode == ITEM_GENERATION_MODE::distance_between) GenerateItem();
}

// The item is erased before the test for an empty list, so the last one to leave reports
// completion. The second callback fires on every hide, not just the last.
void ParalaxLayer::OnParalaxItemHide(ParalaxItem* item) {
    auto it = std::find_if(list_ParalaxItem.begin(), list_ParalaxItem.end(),
                           [item](const eng::Ref<ParalaxItem>& r) { return r.get() == item; });
    if (it != list_ParalaxItem.end()) list_ParalaxItem.erase(it);
    if (!isActiveGeneration && list_ParalaxItem.empty() && itemGenerationMode == ITEM_GENERATION_MODE::distance_between &&
        OnParalaxLayerGenerationComplete)
        OnParalaxLayerGenerationComplete(this);
    if (OnParalaxLayerGenerationLayerDestroy) OnParalaxLayerGenerationLayerDestroy(this);
}

// The candidates must not be empty; GenerateItem checks that before calling. Without remove_prefab
// the list stays whole, so a retry may draw the same template again.
int ParalaxLayer::GetParalaxItemPrefabs(std::vector<int>& candidates) {
    const int i = node().world().random().range(0, static_cast<int>(candidates.size()));
    const int id = candidates[static_cast<std::size_t>(i)];
    if (watchdowIntersectAction == WATCHDOG_INTERSECT_ACTION::remove_prefab)
        candidates.erase(candidates.begin() + i);
    return id;
}

// An object of the wrong type goes straight back to the pool. The null result makes GenerateItem
// strike that template from its candidates.
ParalaxItem* ParalaxLayer::GetParalaxItem(int prefabId) {
    ObjectPoolItemList* obj = getObject(prefabId);
    auto* item = dynamic_cast<ParalaxItem*>(obj);
    if (obj && !item) {
        eng::Log::error("ParalaxLayer '", node().name(), "': template ", prefabId, " is not a parallax item");
        addObject(obj, prefabId);
    }
    return item;
}

// Pooled items still carry the state of their last use, hence the reset of isShow. SetImg has to
// run before GetItemStartPos, since it can change the item's size and with it the box used for
// placement.
void ParalaxLayer::InitItem(ParalaxItem* item) {
    item->isShow = false;
    item->SetImg();
    item->SetItemTypeEnum();
    item->Init_Virtual();
    if (item->node().parent() != &node()) item->node().setParent(&node(), true);
}

void ParalaxLayer::SetUsersParam(ParalaxItem* item) { item->SetUserParam(); }

// Works with one coordinate along the axis (a) and one across it (b), and swaps them for vertical
// layers at the end. The item must already have its image and scale.
eng::Vec3 ParalaxLayer::GetItemStartPos(ParalaxItem* item, eng::Vec2 acrossRange) {
    const eng::Vec3 c = CameraPosition();
    const eng::Vec2 view = UsefulFeatures::CameraSize();
    const eng::Rect box = item->Box();
    const bool horizontal = directionMode == DIRECTION_MODE::horisontal;
    const bool forward = itemMoveDirection == ITEM_MOVE_DIRECTION_MODE::forward;
    const float p = forward ? -1.0f : 1.0f;
    const eng::Vec3 layer = node().position();
    eng::World& world = node().world();
    // Along the axis (a) and across it (b), in the layer's own terms.
    auto along = [&](eng::Vec3 v) { return horizontal ? v.x : v.y; };
    auto LD = [&](ParalaxItem* it, float s) {
        return horizontal ? it->LocalDistance(s, 0).x : it->LocalDistance(0, s).y;
    };
    const float size = horizontal ? box.w : box.h;
    const float half = horizontal ? view.x / 2 : view.y / 2;
    const float centre = horizontal ? c.x : c.y;

    // With the camera at 0, a view 10 wide and startGeneraionKoef -1, this is -5 for a centred
    // box. For a first item 2 wide, `start` then gives -4, so its left edge lies on the view's
    // left edge.
    float a = centre + startGeneraionKoef * half + LD(item, 0);
    float b;
    if (horizontal) {
        const float h = box.h, H = view.y;
        b = layer.y;
        switch (item->itemAllignType) {
        // The pivot shifts the item relative to the layer's own height, whereas top and bottom
        // below measure from the camera. With the layer at 0, a view 10 high and a box 2 high, the
        // bottom pivot gives 1 - 5 = -4.
        case ALLIGN_ITEM_TYPE::use_layer:
            if (cameraPivot == CAMERA_PIVOT::bottom) b += h / 2 - H / 2;
            else if (cameraPivot == CAMERA_PIVOT::top) b += H / 2 - h / 2;
            break;
        case ALLIGN_ITEM_TYPE::top: b = c.y + H / 2 - h / 2; break;
        case ALLIGN_ITEM_TYPE::bottom: b = c.y + h / 2 - H / 2; break;
        case ALLIGN_ITEM_TYPE::fixed_position: b = item->allignItemFixedPosition; break;
        }
        if (itemAllignMode == ITEM_ALLIGN_MODE::top) b += item->LocalDistance(0, 1).y;
        else if (itemAllignMode == ITEM_ALLIGN_MODE::bottom) b += item->LocalDistance(0, -1).y;
    } else {
        b = cameraPivot == CAMERA_PIVOT::right ? c.x + view.x / 2
            : cameraPivot == CAMERA_PIVOT::left ? c.x - view.x / 2
                                                : layer.x;
        if (itemAllignMode == ITEM_ALLIGN_MODE::left) b += item->LocalDistance(-1, 0).x;
        else if (itemAllignMode == ITEM_ALLIGN_MODE::right) b += item->LocalDistance(1, 0).x;
    }

    if (list_ParalaxItem.empty()) {
        if (firstIemGenerationPosition == ITEM_START_POSITION::start) a += size / 2;
        else if (firstIemGenerationPosition == ITEM_START_POSITION::end) a -= size / 2;
    } else if (ParalaxItem* last = list_ParalaxItem.back().get()) {
        // Forward with centred boxes, a last item at 3 that is 2 wide and a new one 4 wide give 3
        // + 1 + 2 = 6. Without isGenerationModeIncludeItemSize the spacing runs from node to node.
        a = along(last->node().position());
        // The new item's near edge meets the last item's far edge.
        if (isGenerationModeIncludeItemSize) a = a - LD(last, -p) + LD(item, p);
    }
    // A sticky item overlaps its neighbour by 0.0025 so that no seam shows. For others the offset
    // keeps its sign in both directions: a positive one widens the gap of a forward layer and
    // narrows that of a reverse one.
    if (item->isStickyItem) a += forward ? -0.0025f : 0.0025f;
    else if (objectGenerationCount > 0) a += RandomIn(world, horizontal ? itemsOffsetX : itemsOffsetY);
    b += RandomIn(world, acrossRange);
    // These modes drop the chained position and put the item just outside the edge where it
    // enters: centre 0, half view 5 and a centred item 2 wide give 6 when moving forward.
    if (itemGenerationMode == ITEM_GENERATION_MODE::time || itemGenerationMode == ITEM_GENERATION_MODE::distance_fixed)
        a = forward ? centre + half + LD(item, -1) : centre - half + LD(item, 1);
    return horizontal ? eng::Vec3{a, b, layer.z} : eng::Vec3{b, a, layer.z};
}

// Draws a template, places the item and retries while it collides with others. With action none
// the same item gets a new random position; with remove_prefab it returns to the pool and another
// template is tried.
void ParalaxLayer::GenerateItem() {
    if (!isActiveGeneration || prefabObjectList.empty()) return;
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(prefabObjectList.size()); ++i) candidates.push_back(i);
    // The next wait begins before the outcome is known, so a failed attempt does not end timed
    // generation.
    if (isStartGenerationTimer) StartTimer();
    const bool fixed = itemGenerationMode == ITEM_GENERATION_MODE::distance_fixed;
    const bool horizontal = directionMode == DIRECTION_MODE::horisontal;
    ParalaxItem* pending = nullptr;
    for (int retry = 0;; ++retry) {
        if (retry > 0 && pending && watchdowIntersectAction == WATCHDOG_INTERSECT_ACTION::remove_prefab) {
            addObject(pending);
            pending = nullptr;
        }
        if (!pending && candidates.empty()) {
            if (fixed) AdvanceMark(nullptr, 0.2f);
            return;
        }
        // With maxWachdogCount 5 there are six attempts, retry 0 to 5. Giving up still moves a
        // fixed mark on, otherwise the same search would run again on the next step.
        if (retry > maxWachdogCount) {
            eng::Log::warning("wachdog Error");
            if (fixed) AdvanceMark(nullptr, 0.2f);
            if (pending) addObject(pending);
            return;
        }
        if (!pending) {
            const int id = GetParalaxItemPrefabs(candidates);
            pending = GetParalaxItem(id);
            if (!pending) {
                std::erase(candidates, id);
                continue;
            }
            InitItem(pending);
        }
        pending->node().setPosition(GetItemStartPos(pending, horizontal ? itemsOffsetY : itemsOffsetX));
        ParalaxController* controller = ParalaxController::instance.get();
        if (pending->isCheckToIntersect && controller && controller->CheckItemsColliderIntersect(pending, false))
            continue;
        break;
    }
    ParalaxItem* item = pending;
    // Items alternate, starting unflipped after Init. The flag is written in both cases because a
    // pooled item may still be flipped from earlier use.
    if (isItemFlip) {
        for (eng::SpriteRenderer* sr : item->node().getAllInChildren<eng::SpriteRenderer>(true))
            sr->flipX = isItemCanFlip;
        isItemCanFlip = !isItemCanFlip;
    }
    item->itemGenerationNum = objectGenerationCount;
    SetUsersParam(item);
    eng::Ref<ParalaxLayer> self(this);
    // The callbacks must be in place before SetShift below, which can already show the item. They
    // hold the layer through a Ref and do nothing once it is gone.
    item->OnParalaxItemShow = [self](ParalaxItem* i) {
        if (self) self->OnParalaxItemShow(i);
    };
    item->OnParalaxItemHide = [self](ParalaxItem* i) {
        if (self) self->OnParalaxItemHide(i);
    };
    ++objectGenerationCount;
    list_ParalaxItem.push_back(eng::Ref<ParalaxItem>(item));
    SetUsersParamAfterAddToList(item);
    // Closed before SetShift, because showing this item would otherwise ask for one beyond the
    // limit. A limit of 3 yields items numbered 0, 1 and 2.
    if (maxObjectGenerationCount > 0 && objectGenerationCount >= maxObjectGenerationCount) {
        isActiveGeneration = false;
        StopTimer();
    }
    // A zero shift lets an item placed inside the view show at once. In distance_between mode this
    // calls GenerateItem again from within, so the row grows until an item lands outside the view.
    item->SetShift(0, directionMode, itemMoveDirection);
    if (fixed) AdvanceMark(item, 1);
}

} // namespace game
