#pragma once
// The first scene's component: starts the SDK, retrying with growing waits
// (1 s, 2 s, 3 s, ...) after an `_ERROR`, then fades to black and loads the
// game's first scene (build index 1).
#include "engine/core/component.h"
#include "sdk/core/zanu_types.h"

namespace zanu {

class ZanuPreloader : public eng::Component {
public:
    /// Seconds before a retried start; grows by 1 with every retry (process-wide).
    static float m_timeReStart;
    /// The scene loaded once the SDK has started.
    int m_firstSceneIndex = 1;

    void OnZanuInsta(EZanuResult _eZanuResult);
    /// True while a preloader has started the SDK and waits for its answer (headless runs wait with it).
    static bool IsWaitingForSdk();

protected:
    void start() override;

private:
    void ZanuStarting();
    eng::Routine RetryAfter(float _seconds);
};

} // namespace zanu
