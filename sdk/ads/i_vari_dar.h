/*
 * Splits the ads facade into two abstract classes: one for the calls a game makes, one for reading
 * settings. The ads code takes the second through VariDar::_thisGet(), as Bendrix does to find out
 * which ad types are in use.
 */
#pragma once
// The ads facade as the game sees it (VariDar::_this()).
#include <string>

#include "engine/core/math.h"
#include "sdk/ads/ad_types.h"
#include "sdk/core/zanu_types.h"

namespace zanu {

class IVariDar {
public:
    // Virtual so that deleting through the interface runs the implementation's destructor.
    virtual ~IVariDar() = default;
    virtual std::string _variDarAccountId() const = 0;
    virtual std::string _variDarToken() const = 0;
    virtual EStoreType _eStoreType() const = 0;
    virtual EContentRating _eContentRating() const = 0;
    virtual std::string GetPackageName() const = 0;
    virtual void BannerSetFon(bool _isShow) = 0;
    virtual void BannerFonColor(eng::Color _color) = 0;
    virtual bool BannerShow() = 0;
    virtual void BannerHide() = 0;
    virtual void BannerSetGravity(EGravity _eGravity) = 0;
    virtual float BannerGetHeight() = 0;
    virtual void InterstitialSetPeriodShow(int _periodShow) = 0;
    // Gives a status, not a yes or no: compare it with _READY, since loading, failed and empty are
    // separate answers.
    virtual EAdUnitStatus IsInterstitialReady() = 0;
    virtual void InterstitialShow(DL_OnInterstitialBeforeShow _onBefore, DL_OnInterstitialClosed _onClosed) = 0;
    virtual int RewardGetTimeToShowing() = 0;
    virtual EAdUnitStatus RewardIsReady() = 0;
    virtual void RewardShow(DL_OnRewardFinished _onFinished, const std::string& _key, const std::string& _value) = 0;
    virtual void RewardShowIgnore(DL_OnRewardFinished _onFinished, const std::string& _key,
                                  const std::string& _value) = 0;
};

// Every getter is const, so a holder of this interface can read settings but has no call to change
// them.
class IVariDarGet {
public:
    virtual ~IVariDarGet() = default;
    virtual bool _isTesting() const = 0;
    virtual bool _isCrossPromotion() const = 0;
    virtual bool _isExchange() const = 0;
    virtual bool _isZanuAdvertising() const = 0;
    virtual bool _isAdmob() const = 0;
    virtual bool _isFacebook() const = 0;
    virtual bool _isNetwork5() const = 0;
    virtual bool _isHuAds() const = 0;
    virtual bool _isAppLovin() const = 0;
    virtual bool _isIronSource() const = 0;
    // While false, Bendrix drops banner queues, both from replies and from the store.
    // _interstitialIsUse and _rewardIsUse do the same for their types.
    virtual bool _bannerIsUse() const = 0;
    virtual eng::Color _backgroungColor() const = 0;
    virtual EGravity _eBannerGravity() const = 0;
    virtual bool _interstitialIsUse() const = 0;
    virtual int _interstitialPeriodShow() const = 0;
    virtual bool _rewardIsUse() const = 0;
};

} // namespace zanu
