/*
 * Reads and writes the SDK's settings directly in the key-value store, with no cached copies, so a
 * getter sees whatever was written last. Each getter has a fallback for a missing key. The
 * constructor seeds the defaults on a new store, and the reward checks combine the three values
 * that SetRewardData writes together. One shared instance is handed out between Create and
 * Release.
 */
#include "sdk/core/db_local.h"

#include <algorithm>

#include "sdk/core/zanu_clock.h"

namespace zanu {
namespace {
std::unique_ptr<dbLocal> g_instance;
}

IdbLocal* dbLocal::_this() { return g_instance.get(); }

IdbLocal* dbLocal::Create(eng::IPrefs& store) {
    if (!g_instance) g_instance = std::make_unique<dbLocal>(store);
    return g_instance.get();
}

void dbLocal::Release() { g_instance.reset(); }

// Writing the defaults replaces the session period, volume, scenario rules and reward data, but
// leaves the client id, the domains and the first-start key alone.
dbLocal::dbLocal(eng::IPrefs& store) : m_store(store) {
    if (m_store.hasKey(mk_firstRunMark)) return;
    m_store.setInt(mk_firstRunMark, 0);
    _sessionPeriod(13);
    _videoVolume(21);
    SetScenarioRules(EAdUnitType::E::_BANNER, kDefaultBanner);
    SetScenarioRules(EAdUnitType::E::_INTERSTITIAL, kDefaultInterstitial);
    SetScenarioRules(EAdUnitType::E::_REWARD, kDefaultReward);
    // A negative daily maximum switches the reward limit off, so the count of 55 has no effect
    // until a maximum of 0 or more is set.
    SetRewardData(-1, 55, 0);
}

// The key's presence is the answer, not its value, so the setter can write 0 and take no notice of
// its argument.
bool dbLocal::_firstStart() const { return !m_store.hasKey(mk_isFirstStart); }
void dbLocal::_firstStart(bool) {
    m_store.setInt(mk_isFirstStart, 0);
    // Saved at once: after an unclean exit the next start must not send the install event again.
    m_store.save();
}

std::string dbLocal::_clientID() const { return m_store.getString(mk_clientID, ""); }
void dbLocal::_clientID(const std::string& _value) { m_store.setString(mk_clientID, _value); }

int dbLocal::_sessionPeriod() const { return m_store.getInt(mk_sessionPeriod, 10); }
void dbLocal::_sessionPeriod(int _value) {
    // Periods under 10 are raised to 10: 4 is stored as 10, while 13 stays 13.
    m_store.setInt(mk_sessionPeriod, std::max(_value, 10));
    m_store.save();
}

int dbLocal::_videoVolume() const { return m_store.getInt(mk_videoVolume, 21); }
void dbLocal::_videoVolume(int _value) {
    m_store.setInt(mk_videoVolume, _value);
    m_store.save();
}

std::string dbLocal::_domenUrlClick() const { return m_store.getString(mk_domenUrlClick, ""); }
void dbLocal::_domenUrlClick(const std::string& _value) {
    m_store.setString(mk_domenUrlClick, _value);
    m_store.save();
}

std::string dbLocal::_domenUrlImage() const { return m_store.getString(mk_domenUrlImage, ""); }
void dbLocal::_domenUrlImage(const std::string& _value) {
    m_store.setString(mk_domenUrlImage, _value);
    m_store.save();
}

std::string dbLocal::_domenUrlVideo() const { return m_store.getString(mk_domenUrlVideo, ""); }
void dbLocal::_domenUrlVideo(const std::string& _value) {
    m_store.setString(mk_domenUrlVideo, _value);
    m_store.save();
}

std::string dbLocal::GetScenarioRules(EAdUnitType::E _eAdUnitType) const {
    return m_store.getString(std::string(mk_scenarioRules) + EAdUnitType::GetString(_eAdUnitType), "");
}

void dbLocal::SetScenarioRules(EAdUnitType::E _eAdUnitType, const std::string& _rules) {
    // An empty string leaves the stored rules as they were.
    if (_rules.empty()) return;
    m_store.setString(std::string(mk_scenarioRules) + EAdUnitType::GetString(_eAdUnitType), _rules);
    m_store.save();
}

void dbLocal::SetRewardData(int _countPerDayMax, int _rewardCountShowing24, int _rewardNextShowAvailable) {
    m_store.setInt(mk_rewardCountPerDayMax, _countPerDayMax);
    m_store.setInt(mk_rewardCountShowing24, _rewardCountShowing24);
    m_store.setInt(mk_rewardNextShowAvailable, _rewardNextShowAvailable);
    m_store.save();
}

bool dbLocal::_isRewardAvailable() const {
    const int max = m_store.getInt(mk_rewardCountPerDayMax, -1);
    // With a maximum of 3, two showings pass the count check and a third shuts it. A maximum of 0
    // refuses every reward.
    if (max < 0) return true;
    // Available once the next allowed time has come (time to wait <= 0); the
    // comparison the other way would refuse the reward exactly when it is due.
    return m_store.getInt(mk_rewardCountShowing24, 0) < max && _isRewardTimeOk() <= 0;
}

// Seconds left to wait, not a yes or no: with 1000 stored, a clock at 970 gives 30 and one at 1010
// gives -10.
int dbLocal::_isRewardTimeOk() const {
    return m_store.getInt(mk_rewardNextShowAvailable, 0) - ZanuClock::GetUnixTimeStampSeconds();
}

} // namespace zanu
