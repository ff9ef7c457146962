#pragma once
// Shrinks an object on very narrow portrait screens when it is created: scale 1
// at 9:16, down to 0.75 at 9:20 and beyond, with its shown offset scaled alike.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ObjectPosition;

class ObjecAutoScaler : public eng::Component {
public:
    eng::Ref<ObjectPosition> script_ObjectPosition;

    /// The factor for a main camera of this aspect (width / height).
    static float ScaleFor(float aspect);

protected:
    void awake() override;
};

} // namespace game
