#include "game/flow/first_start_ad_hold.h"

#include "engine/platform/prefs.h"

namespace game {

void FirstStartAdHold::Begin() { m_isFirstStart = !eng::Prefs::current().hasKey(kStageDoneKey); }

bool FirstStartAdHold::AllowsInterstitial(LEVEL_TYPE _from, LEVEL_TYPE _to, float _playedSeconds) {
    // Next leads on from a stage; back from a stage goes to the menu and finishes nothing.
    const bool stageFinished = (_from == LEVEL_TYPE::Workshop_Wash && _to == LEVEL_TYPE::Workshop_Paint) ||
                               (_from == LEVEL_TYPE::Workshop_Paint && _to == LEVEL_TYPE::Street);
    eng::IPrefs& prefs = eng::Prefs::current();
    if (stageFinished && !prefs.hasKey(kStageDoneKey)) {
        prefs.setInt(kStageDoneKey, 1);
        prefs.save();
    }
    if (!m_isFirstStart) return true;
    return prefs.hasKey(kStageDoneKey) && _playedSeconds >= kQuietSeconds;
}

} // namespace game
