#pragma once
// Base of scene controllers that receive the screen-wide touch events. It
// registers itself with the dispatcher on its first frame, then runs GameInit.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/input/i_touch_controller.h"

namespace game {

class GameTouchController : public eng::Component, public ITouchController {
public:
    eng::Ref<eng::Node> _transform;

    void OnTouch_Down(TouchesStructList&) override {}
    void OnTouch_Up(TouchesStructList&) override {}
    void OnTouchSimple_Down(const TouchList&, int) override {}
    void OnTouchSimple_Up(const TouchList&, int, int) override {}
    void OnTouchSimple_DownUpdate(const TouchList&, int, int, EVENT_SENDING_POSITION) override {}
    virtual void GameInit() {}

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
};

} // namespace game
