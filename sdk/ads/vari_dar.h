#pragma once
// The ads facade on the SDK root object: holds the authored advertising
// configuration and forwards the game's ad calls to the scenario of their ad
// unit type. A type not in use, and every call made before the first scenario
// answer has created the scenarios, answers at once as for a type not in use.
#include <string>

#include "engine/core/component.h"
#include "sdk/ads/i_vari_dar.h"

namespace zanu {

class VariDar : public eng::Component, public IVariDar, public IVariDarGet {
public:
    static IVariDar* _this();
    static IVariDarGet* _thisGet();
    /// Publishes this component as the facade (ZanuCenter's start-up does it).
    void Publish();
    /// Withdraws the published facade (the SDK's release).
    static void Release();

    // --- authored configuration
    bool m_isTesting = false;
    std::string m_variDarAccountId;
    std::string m_variDarToken;
    EContentRating me_contentRating = EContentRating::_CHILDREN;
    EStoreType me_storeType = EStoreType::_GOOGLE_PLAY;
    std::string m_GooglePlay_PackageName, m_Huawei_AppID, m_Apple_AppID, m_Amazon_PackageName;
    /// The application's own identifier (the package id of this build).
    std::string m_applicationIdentifier;
    bool m_isCrossPromotion = false, m_isExchange = false, m_isZanuAdvertising = false;
    bool m_isAdmob = false, m_isFacebook = false, m_isNetwork5 = false, m_isHuAds = false, m_isAppLovin = false,
         m_isIronSource = false;
    bool m_bannerIsUse = false, m_interstitialIsUse = false, m_rewardIsUse = false;
    bool m_isBackground = false;
    eng::Color m_backgroungColor{1, 1, 1, 1};
    EGravity me_bannerGravity = EGravity::BOTTOM;
    int m_interstitialPeriodShow = 0;

    // --- IVariDar
    std::string _variDarAccountId() const override { return m_variDarAccountId; }
    std::string _variDarToken() const override { return m_variDarToken; }
    EStoreType _eStoreType() const override { return me_storeType; }
    EContentRating _eContentRating() const override { return me_contentRating; }
    std::string GetPackageName() const override;
    void BannerSetFon(bool _isShow) override;
    void BannerFonColor(eng::Color _color) override;
    bool BannerShow() override;
    void BannerHide() override;
    void BannerSetGravity(EGravity _eGravity) override;
    float BannerGetHeight() override;
    void InterstitialSetPeriodShow(int _periodShow) override;
    EAdUnitStatus IsInterstitialReady() override;
    void InterstitialShow(DL_OnInterstitialBeforeShow _onBefore, DL_OnInterstitialClosed _onClosed) override;
    int RewardGetTimeToShowing() override;
    EAdUnitStatus RewardIsReady() override;
    void RewardShow(DL_OnRewardFinished _onFinished, const std::string& _key, const std::string& _value) override;
    void RewardShowIgnore(DL_OnRewardFinished _onFinished, const std::string& _key,
                          const std::string& _value) override;

    // --- IVariDarGet
    bool _isTesting() const override { return m_isTesting; }
    bool _isCrossPromotion() const override { return m_isCrossPromotion; }
    bool _isExchange() const override { return m_isExchange; }
    bool _isZanuAdvertising() const override { return m_isZanuAdvertising; }
    bool _isAdmob() const override { return m_isAdmob; }
    bool _isFacebook() const override { return m_isFacebook; }
    bool _isNetwork5() const override { return m_isNetwork5; }
    bool _isHuAds() const override { return m_isHuAds; }
    bool _isAppLovin() const override { return m_isAppLovin; }
    bool _isIronSource() const override { return m_isIronSource; }
    bool _bannerIsUse() const override { return m_bannerIsUse; }
    eng::Color _backgroungColor() const override { return m_backgroungColor; }
    EGravity _eBannerGravity() const override { return me_bannerGravity; }
    bool _interstitialIsUse() const override { return m_interstitialIsUse; }
    int _interstitialPeriodShow() const override { return m_interstitialPeriodShow; }
    bool _rewardIsUse() const override { return m_rewardIsUse; }

protected:
    void onDestroy() override;
};

} // namespace zanu
