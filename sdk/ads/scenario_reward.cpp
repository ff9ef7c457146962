/*
 * Runs one rewarded ad at a time and tells the game whether the reward was earned. Show keeps the
 * callback with its key and value, and OnRewardFinished ends every kept request, called by Show
 * itself when no ad goes up. Refused requests are answered inside Show and leave the kept one
 * untouched. All callbacks here are called directly, not posted.
 */
#include "sdk/ads/scenario_reward.h"

#include <algorithm>

#include "sdk/ads/example_reward.h"
#include "sdk/ads/i_own_ad_layouts.h"
#include "sdk/ads/scenario_banner.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/db_local.h"

namespace zanu {
namespace {
std::unique_ptr<ScenarioReward> g_instance;
} // namespace

ScenarioReward::ScenarioReward(eng::Component* _host) : Scenario(EAdUnitType::E::_REWARD, _host) {
    if (UsesOwnNetworks()) OwnAdLayouts::Get().Reward();
}

ScenarioReward* ScenarioReward::_this() { return g_instance.get(); }

ScenarioReward* ScenarioReward::Create(eng::Component* _host) {
    if (!g_instance) g_instance = std::make_unique<ScenarioReward>(_host);
    return g_instance.get();
}

void ScenarioReward::Release() { g_instance.reset(); }

std::unique_ptr<IExampleAdUnit> ScenarioReward::CreateTemplateAdUnit(EAdNetworkType::E _eAdNetworkType,
                                                                     const AdUnitIds* _adUnits) {
    return std::make_unique<ExampleReward>(_eAdNetworkType, _adUnits, *this);
}

int ScenarioReward::RewardGetTimeToShowing() const {
    const IdbLocal* db = dbLocal::_this();
    // A negative time counts as ready: -5 gives 0, while 30 stays 30. Without a database the
    // answer is 0 too.
    return db ? std::max(db->_isRewardTimeOk(), 0) : 0;
}

void ScenarioReward::Show(DL_OnRewardFinished _onRewardFinished, bool _isShowIgnore, const std::string& _key,
                          const std::string& _value) {
    const IVariDarGet* v = VariDar::_thisGet();
    if (!v || !v->_rewardIsUse()) {
        if (_onRewardFinished) _onRewardFinished(false, _key, _value);
        return;
    }
    // A rewarded ad is up for an earlier request: this one gets no reward and the other is kept.
    if (m_isShowingAd) {
        if (_onRewardFinished) _onRewardFinished(false, _key, _value);
        return;
    }
    mDl_onRewardFinished = std::move(_onRewardFinished);
    m_isShowIgnorem = _isShowIgnore;
    m_key = _key;
    m_value = _value;
    const IdbLocal* db = dbLocal::_this();
    // A forced request skips the limit but still needs a ready ad. Without a database only forced
    // requests can show.
    if (_isShowIgnore || (db && db->_isRewardAvailable())) {
        if (ShowFirstAvailableAdUnit() == EAdUnitStatus::_READY) {
            m_isShowingAd = true;
            OwnAdLayouts::Get().SetFullScreenBlockers(true);
            return;
        }
    }
    OnRewardFinished(false);
}

void ScenarioReward::OnRewardFinished(bool _isFinish) {
    // Cleared before the callback runs, so the callback can ask for another ad at once.
    m_isShowingAd = false;
    OwnAdLayouts::Get().SetFullScreenBlockers(false);
    // Taken out before the call, so a Show made inside the callback can store its own. A second
    // finish finds nothing and stays silent.
    auto callback = std::move(mDl_onRewardFinished);
    mDl_onRewardFinished = nullptr;
    if (callback) callback(_isFinish, m_key, m_value);
}

} // namespace zanu
