#pragma once
// The scenario service's init reply (also the reserve's): global settings,
// reward data and the rate record; the same text also carries the scenario.
#include <functional>
#include <string>

#include "sdk/net/t_bendrix_reward.h"
#include "sdk/net/t_global_setting.h"
#include "sdk/net/t_rate.h"

namespace zanu {

class IdbLocal;

struct TBendrix_Init {
    TGlobalSetting G;
    TBendrix_Reward R;
    TRate A; ///< read, not applied here
    std::string E;

    /// Own-ad layout sizes, handed over when an init reply is applied (the own-ad layouts set them).
    using DL_OnBannerSizes = std::function<void(float _ioScreenH, float _ioScreenW, float _iconH, float _screenH,
                                                float _screenW)>;
    using DL_OnInterstitialSizes = std::function<void(float _iconH, float _screenH, float _screenW)>;
    static DL_OnBannerSizes mDL_onBannerSizes;
    static DL_OnInterstitialSizes mDL_onInterstitialSizes;

    static bool Read(const std::string& _json, TBendrix_Init& out, std::string& error);
    /// False when the text is not a parsable object (silently); else applies it and returns true.
    static bool Parse(const std::string& _json, IdbLocal& db);
    /// Nothing when "E" is set; else the reward data, then "G".
    void Apply(IdbLocal& db) const;
};

} // namespace zanu
