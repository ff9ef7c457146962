#pragma once
// What both workshop stages share: the car is brought in under `_transform`
// and, when it has driven out again, the stage reports completion.
#include <functional>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/input/touch_types.h"
#include "game/toolkit/hint_hand.h"

namespace game {

class Car_General;

class Workshop_Action_General : public eng::Component {
public:
    std::function<void()> OnWorkshop_Complete;
    eng::Ref<eng::Node> _transform;
    eng::Ref<Car_General> carGeneral;

    Car_General* CarGeneral() const;

    virtual void SetToolMove(eng::Vec3, const TouchList&) {}
    virtual void OnCarMove_ShowComplete(Car_General*) {}
    virtual void CarHide() {}
    virtual void CarShow(float delay);
    virtual void Init() {}
    /// What the hint hand shows a stuck child now; none by default.
    virtual std::optional<HintGesture> Hint() const { return std::nullopt; }
};

} // namespace game
