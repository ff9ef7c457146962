/*
 * Returns at once unless the level controller or the preloader reports a wait; then it either
 * blocks on HTTP activity or polls the main-thread queue, never both in one call.
 */
#include "game/app/service_start_wait.h"

#include <thread>

#include "engine/flow/main_thread.h"
#include "engine/platform/http.h"
#include "game/flow/level_prefab_controller.h"
#include "sdk/core/zanu_preloader.h"

namespace game {

void WaitForServiceStart(eng::IHttp& http, std::chrono::milliseconds limit) {
    const LevelPrefabController* levels = LevelPrefabController::instance.get();
    const bool waiting = (levels && levels->IsWaitingForSdk()) || zanu::ZanuPreloader::IsWaitingForSdk();
    if (!waiting) return;
    if (http.pendingCount() > 0) {
        http.waitForActivity(static_cast<int>(limit.count()));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The queue is tested before each sleep, so an action already posted costs no delay, and a
    // limit of zero never sleeps.
    while (eng::MainThread::pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace game
