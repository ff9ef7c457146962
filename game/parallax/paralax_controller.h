#pragma once
// A parallax background: one speed shared by its layers, each of which scales it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"
#include "game/parallax/paralax_layer.h"

namespace eng {
class Collider2D;
}

namespace game {

class ParalaxItem;

class ParalaxController : public eng::Component {
public:
    /// The controller most recently initialised.
    static eng::Ref<ParalaxController> instance;

    std::vector<eng::Ref<ParalaxLayer>> list_ParalaxLayer;
    float currentSpeed = 0;
    /// Called every frame while the speed is not 0.
    std::function<void()> OnParalaxControllerSpeedUpdate;

    float CurrentSpeed() const { return currentSpeed; }

    virtual eng::Node* GetRespoundObject() { return nullptr; }
    virtual eng::Vec3 GetRespoundPosition() { return {}; }
    /// Moves every layer by a distance instead of by speed.
    virtual void OnManualUpdate(float dist);
    /// The base answers true for every pair.
    virtual bool IsIntersect(eng::Collider2D* genItemCollider, eng::Collider2D* createedItemCollider);
    virtual bool CheckLayersIntersect(ParalaxItem* genItem);
    virtual bool CheckItemsColliderIntersect(ParalaxItem* genItem, bool genItemUpdate);
    /// Stores `instance`, speed 0, initialises every layer.
    virtual void Init();

    /// Animates the speed to `_toSpeed` over `_time` seconds (at once for 0 or less).
    void SetSpeed(float _toSpeed, float _time, eng::Ease _easeType);
    void RemoveAllItems();

protected:
    void update() override;
    void onDestroy() override;

private:
    void ApplySpeed(float speed);
    std::uint64_t speedTween = 0;
};

} // namespace game
