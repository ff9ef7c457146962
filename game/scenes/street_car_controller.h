#pragma once
// Where the street's car stands: it drives in and keeps driving on the spot.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Car_General;

class Street_CarController : public eng::Component {
public:
    eng::Ref<eng::Node> _transform;
    eng::Ref<Car_General> carGeneral;

    void Init();
};

} // namespace game
