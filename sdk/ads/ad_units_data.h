#pragma once
// The authored ad-unit ids per network and price level (low, medium, high)
// and the networks' application ids, on the SDK root object.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "sdk/ads/ad_unit_type.h"

namespace zanu {

using AdUnitIds = std::array<std::string, 3>;

class IAdUnitsData {
public:
    virtual ~IAdUnitsData() = default;
    virtual std::string GetAppId() const = 0;
    /// [low, medium, high] of banner (0), interstitial (1) or reward (2); ["", "", ""] otherwise.
    virtual AdUnitIds GetUnitType(EAdUnitType::E _eAdUnitType) const = 0;
};

struct AdUnitsDataShort : IAdUnitsData {
    std::string m_bannerLow, m_bannerMedium, m_bannerHigh;
    std::string m_interstitialLow, m_interstitialMedium, m_interstitialHigh;
    std::string m_rewardLow, m_rewardMedium, m_rewardHigh;

    std::string GetAppId() const override { return ""; }
    AdUnitIds GetUnitType(EAdUnitType::E _eAdUnitType) const override;
};

struct AdUnitsDataFull : AdUnitsDataShort {
    std::string m_AppId;
    std::string GetAppId() const override { return m_AppId; }
};

class AdUnitsData : public eng::Component {
public:
    AdUnitsDataFull m_admobAds;
    AdUnitsDataShort m_facebookAds;
    AdUnitsDataFull m_network5Ads;
    AdUnitsDataShort m_appLovinAds;
    AdUnitsDataFull m_ironSource;
    virtual const IAdUnitsData* GetHuAds() const { return nullptr; }
};

class AdUnitsAndroid : public AdUnitsData {
public:
    AdUnitsDataShort m_huaweiAds;
    const IAdUnitsData* GetHuAds() const override { return &m_huaweiAds; }
};

/// The test ids, used in test mode.
class AdUnitsDummyAndroid : public AdUnitsAndroid {};

} // namespace zanu
