/*
 * Defines the keys, first-run defaults and interface of the local store. The object holds only a
 * reference to the preferences it is given, so its state lives there and outlasts the instance.
 * Values are found by key text alone, which makes the constants part of the saved format: renaming
 * one leaves the old value behind, and readers get their fallback instead.
 */
#pragma once
// The SDK's local store over the persistent key-value store. Constructing it
// on a store without the first-run mark writes the first-run defaults.
#include <memory>

#include "sdk/core/i_db_local.h"
#include "engine/platform/prefs.h"

namespace zanu {

class dbLocal : public IdbLocal {
public:
    // Changing this text makes an existing store look new, so the next construction writes the
    // defaults over its settings.
    static constexpr const char* mk_firstRunMark = "zanu_dbLocal_6.1.1";
    static constexpr const char* mk_isFirstStart = "mk_isFirstStart";
    static constexpr const char* mk_clientID = "mk_clientID";
    static constexpr const char* mk_sessionPeriod = "mk_sessionPeriod";
    static constexpr const char* mk_videoVolume = "mk_videoVolume";
    static constexpr const char* mk_domenUrlClick = "mk_domenUrlClick";
    static constexpr const char* mk_domenUrlImage = "mk_domenUrlImage";
    static constexpr const char* mk_domenUrlVideo = "mk_domenUrlVideo";
    // A prefix: the ad unit type's string is appended, giving each type its own entry.
    static constexpr const char* mk_scenarioRules = "mk_scenarioRules_";
    // This key and the next two form one group, written in a single SetRewardData call and read
    // back by the reward checks.
    static constexpr const char* mk_rewardCountPerDayMax = "mk_rewardCountPerDayMax";
    static constexpr const char* mk_rewardCountShowing24 = "mk_rewardCountShowing24";
    static constexpr const char* mk_rewardNextShowAvailable = "mk_rewardNextShowAvailable";
    /// Declared for the install referrer; nothing stores it.
    static constexpr const char* mk_installRefferer = "mk_installRefferer";

    // The three default rule strings are written only when the first-run mark is absent, so an
    // edit here does not reach stores that already have it.
    static constexpr const char* kDefaultBanner = R"({"A":0,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":30,"P":2}]})";
    static constexpr const char* kDefaultInterstitial = R"({"A":1,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":3,"P":2}]})";
    static constexpr const char* kDefaultReward = R"({"A":2,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":30,"P":2}]})";

    /// The store must outlive this object.
    explicit dbLocal(eng::IPrefs& store);

    // Null before Create and after Release, so callers have to check.
    static IdbLocal* _this();
    /// Creates the instance once (later calls keep the first).
    static IdbLocal* Create(eng::IPrefs& store);
    /// Drops the instance (the SDK root object's end).
    static void Release();

    eng::IPrefs& store() const { return m_store; }

    bool _firstStart() const override;
    void _firstStart(bool _value) override;
    std::string _clientID() const override;
    void _clientID(const std::string& _value) override;
    int _sessionPeriod() const override;
    void _sessionPeriod(int _value) override;
    int _videoVolume() const override;
    void _videoVolume(int _value) override;
    std::string _domenUrlClick() const override;
    void _domenUrlClick(const std::string& _value) override;
    std::string _domenUrlImage() const override;
    void _domenUrlImage(const std::string& _value) override;
    std::string _domenUrlVideo() const override;
    void _domenUrlVideo(const std::string& _value) override;
    std::string GetScenarioRules(EAdUnitType::E _eAdUnitType) const override;
    void SetRewardData(int _countPerDayMax, int _rewardCountShowing24, int _rewardNextShowAvailable) override;
    bool _isRewardAvailable() const override;
    // The sign carries the answer: zero or below means the waiting time is over.
    int _isRewardTimeOk() const override;

private:
    void SetScenarioRules(EAdUnitType::E _eAdUnitType, const std::string& _rules);
    eng::IPrefs& m_store;
};

} // namespace zanu
