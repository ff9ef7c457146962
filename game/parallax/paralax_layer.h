#pragma once
// One layer of a parallax background: scales the controller's speed by its
// own factor, moves its live items every frame, and generates new items from
// its templates as room opens up, taking them from its pool and returning
// them when they have left the view.
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/parallax/paralax_types.h"
#include "game/toolkit/object_pool_controller_list.h"

namespace game {

class ParalaxItem;

class ParalaxLayer : public ObjectPoolControllerList {
public:
    // --- settings (scene values)
    DIRECTION_MODE directionMode = DIRECTION_MODE::horisontal;
    ITEM_MOVE_DIRECTION_MODE itemMoveDirection = ITEM_MOVE_DIRECTION_MODE::forward;
    float speedKoef = 1;
    float selfItemSpeed = 0;
    ITEM_GENERATION_MODE itemGenerationMode = ITEM_GENERATION_MODE::distance_between;
    eng::Vec2 itemsGenerayionTime{0, 0}; ///< (min, max) seconds between items in `time` mode
    eng::Vec2 itemsOffsetX{0, 0};        ///< (min, max) between items along x (horizontal layers), across for vertical ones
    eng::Vec2 itemsOffsetY{0, 0};        ///< (min, max) between items along y (vertical layers), across for horizontal ones
    bool isGenerationModeIncludeItemSize = true;
    ITEM_START_POSITION firstIemGenerationPosition = ITEM_START_POSITION::center;
    float startGeneraionKoef = -1; ///< half view widths from the camera centre
    CAMERA_PIVOT cameraPivot = CAMERA_PIVOT::center;
    ITEM_ALLIGN_MODE itemAllignMode = ITEM_ALLIGN_MODE::center;
    bool isItemFlip = false;
    int maxObjectGenerationCount = -1; ///< 0 or less: no limit
    WATCHDOG_INTERSECT_ACTION watchdowIntersectAction = WATCHDOG_INTERSECT_ACTION::none;
    int maxWachdogCount = 5;
    int startGenerationPoolCount = 2;

    // --- state
    std::vector<eng::Ref<ParalaxItem>> list_ParalaxItem;
    bool isActiveGeneration = true;
    bool isStartGenerationTimer = false;
    float curSpeed = 0;
    int objectGenerationCount = 0;
    float totalDistance = 0;
    bool isItemCanFlip = false;
    float nextGenerationFixedDistance = std::numeric_limits<float>::max();
    std::function<void(ParalaxLayer*)> OnParalaxLayerGenerationComplete;
    std::function<void(ParalaxLayer*)> OnParalaxLayerGenerationLayerDestroy;

    const std::vector<eng::Ref<ParalaxItem>>& List_ParalaxItem() const { return list_ParalaxItem; }
    bool IsActiveGeneration() const { return isActiveGeneration; }
    /// false stops generation and removes, for good, every item not yet shown.
    void IsActiveGeneration(bool value);
    int ObjectGenerationCount() const { return objectGenerationCount; }

    virtual void SetSpeed(float _speed);
    virtual void OnParalaxItemShow(ParalaxItem* item);
    virtual void OnParalaxItemHide(ParalaxItem* item);
    /// Where a new item goes; `acrossRange` is the random offset across the axis.
    virtual eng::Vec3 GetItemStartPos(ParalaxItem* item, eng::Vec2 acrossRange);
    /// Picks a template index from the candidates (and, with remove_prefab, removes it).
    virtual int GetParalaxItemPrefabs(std::vector<int>& candidates);
    virtual ParalaxItem* GetParalaxItem(int prefabId);
    virtual void SetUsersParam(ParalaxItem* item);
    virtual void SetUsersParamAfterAddToList(ParalaxItem*) {}
    virtual void InitItem(ParalaxItem* item);
    virtual void GenerateItem();
    virtual void OnManualMoveUpdate(float dist);
    virtual float GetCurSpeed() const { return curSpeed; }
    virtual void Move();
    virtual void GenerateStartObjects();
    virtual void Init();
    /// Every live item goes, last to first.
    void RemoveAllItems();

protected:
    void update() override;

private:
    void Shift(float shift, bool manual);
    void CheckFixedDistance(bool manual);
    void AdvanceMark(ParalaxItem* item, float share);
    void StartTimer();
    void StopTimer();
    float AlongSize(ParalaxItem* item);
    eng::RoutineHandle timerRoutine;
    friend struct ParalaxTimer;
};

} // namespace game
