#pragma once
// The washing level's bush: a touch rustles it, wobbles it and toggles its waving; when
// the wash is done it stops reacting and waves for good.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Object_Jelly;
class SpriteAnimator;
class TouchObject;

class Workshop_BgBush : public eng::Component {
public:
    eng::Ref<TouchObject> _touchObject;
    std::vector<eng::Ref<Object_Jelly>> _jelly;
    std::vector<eng::Ref<SpriteAnimator>> _anim;
    bool _isAnim = false;

    void Init();
    void OnTouch_Down();
    void SetComplete();
    void SetAnim(bool flag);
};

} // namespace game
