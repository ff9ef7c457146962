#pragma once
// Measures an object's extent box from its sprite displays or box colliders.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class objectSizeGetter : public eng::Component {
public:
    enum class OBJECT_TYPE : int { none = 0, spriteRender = 1, boxCollider2D = 2 };

    OBJECT_TYPE objectType = OBJECT_TYPE::spriteRender;
    eng::Ref<eng::Node> _transform;
    std::vector<eng::Ref<eng::SpriteRenderer>> list_spritesRender;
    std::vector<eng::Ref<eng::Collider2D>> list_boxColliders2D;
    bool isUpdateCalculation = true;
    bool isHideObjectCalculation = true;

    eng::Vec2 size;
    eng::Vec3 center; ///< relative to the object
    eng::Rect objectRect;
    bool isInit = false;

    /// Measures again unless the measure is fixed.
    void CalculateSize();
    /// World point of the box at a pivot: -1 left/bottom, 0 centre, 1 right/top; z is the object's.
    eng::Vec3 GetObjectPosition(float pivot_x, float pivot_y);
    /// (left, bottom, width, height) in world space.
    eng::Rect GetObjectRect();
    /// The object's world position minus GetObjectPosition(pivot) (z 0).
    eng::Vec3 GetLocalDistance(float pivot_x, float pivot_y);

private:
    eng::Node& Transform();
    eng::Vec2 OffsetFromObject(const eng::Node& element);
};

} // namespace game
