/*
 * Starts the SDK for the first scene and leaves that scene once an answer allows it. An error
 * schedules another start through the retry routine, and that start reports back the same way.
 */
#include "sdk/core/zanu_preloader.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/fader.h"

namespace zanu {

float ZanuPreloader::m_timeReStart = 1;

namespace {
int g_waiting = 0;
}

bool ZanuPreloader::IsWaitingForSdk() { return g_waiting > 0; }

void ZanuPreloader::start() {
    // With the SDK root already present, the node switches itself off and loads nothing.
    if (ZanuCenter::_this()) {
        node().setActive(false);
        return;
    }
    ZanuStarting();
}

void ZanuPreloader::ZanuStarting() {
    // The answer may outlive this component, so the callback checks a Ref, while the count drops
    // either way.
    eng::Ref<ZanuPreloader> self(this);
    ++g_waiting;
    ZanuCenter::Create([self](EZanuResult r) {
        --g_waiting;
        if (ZanuPreloader* p = self.get()) p->OnZanuInsta(r);
    });
}

void ZanuPreloader::OnZanuInsta(EZanuResult _eZanuResult) {
    if (_eZanuResult == EZanuResult::_ERROR) {
        eng::Log::error("FramePreloader: OnZanuInsta: _eZanuResult = _ERROR : attempt to enter the game");
        // The wait is passed before it grows: 1 s first, then 2 s.
        startRoutine(RetryAfter(m_timeReStart));
        m_timeReStart += 1;
        return;
    }
    const int scene = m_firstSceneIndex;
    Fader::_this()->StartingTo50([scene] {
        if (eng::World* w = eng::World::currentOrNull()) w->loadScene(scene);
    });
}

eng::Routine ZanuPreloader::RetryAfter(float _seconds) {
    co_await eng::seconds(_seconds);
    ZanuStarting();
}

} // namespace zanu
