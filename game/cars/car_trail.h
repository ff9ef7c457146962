#pragma once
// The road trail behind a car: a mask stretched from the mask point to the
// right screen edge, shown only in the street and introduction levels.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Car_Trail : public eng::Component {
public:
    eng::Ref<eng::Node> _maskPoint;
    eng::Ref<eng::Node> _maskTransform;
    bool _isActive = false;

    void Init(bool isactive);
    void OnMove_Update();
};

} // namespace game
