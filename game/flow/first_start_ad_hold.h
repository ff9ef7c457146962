#pragma once
// On the first start of the game (its settings store has never recorded a finished workshop
// stage) no interstitial comes before the child has finished a workshop stage with Next, nor in
// the first minute of play, whatever the services' scenario says; after that, on this start and
// every later one, the level switches show interstitials as the scenario says. Only level
// switches ever show them, so none interrupts a stage.
#include "game/flow/level_type.h"

namespace game {

class FirstStartAdHold {
public:
    static constexpr const char* kStageDoneKey = "mk_firstStageDone";
    static constexpr float kQuietSeconds = 60;

    /// Reads whether this is a first start (once, as the game starts).
    void Begin();
    /// A level switch from `_from` to `_to`, `_playedSeconds` after the start: records a workshop
    /// stage finished with Next, and answers whether an interstitial may come at this switch.
    bool AllowsInterstitial(LEVEL_TYPE _from, LEVEL_TYPE _to, float _playedSeconds);
    bool IsFirstStart() const { return m_isFirstStart; }

private:
    bool m_isFirstStart = false;
};

} // namespace game
