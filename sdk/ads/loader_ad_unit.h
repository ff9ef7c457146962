#pragma once
// The common part of the own-ad loaders: downloads an own ad's images from
// the image domain (http and https only, through the transport's texture
// download), keeps them for the layouts, and reports the result to its unit.
// Failures carry the loader codes: 100 nothing to load, 101 icon missing,
// 102 screen missing, 103 single screen (or video) missing.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/picture_limit.h"
#include "sdk/ads/i_client_ad_unit.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ads/i_on_loader_ad_unit.h"

namespace zanu {

class LoaderAdUnit : public IClientAdUnit, public IOnLoaderAdUnit {
public:
    static constexpr int kNothingToLoad = 100, kIconMissing = 101, kScreenMissing = 102, kSingleMissing = 103;
    /// The message reported with a loader code ("eeeeee", "rrrrrr", "tttttt", "yyyy").
    static const char* Message(int _code);

    /// Image and video domains (a setting of this build); "" keeps the current value.
    static void SetUrlDomins(const std::string& _domenUrlImage, const std::string& _domenUrlVideo);
    static const std::string& _domenUrlImage();
    static const std::string& _domenUrlVideo();

    explicit LoaderAdUnit(IOnClientAdUnit& _onClientAdUnit);
    ~LoaderAdUnit() override;
    LoaderAdUnit(const LoaderAdUnit&) = delete;
    LoaderAdUnit& operator=(const LoaderAdUnit&) = delete;

    // IClientAdUnit
    void SetGravity(EGravity) override {}
    void Load(const std::string&, int) override {}
    void Load(EAdNetworkType::E _eAdNetworkType, const RuleCrossData& _ruleCrossData, int _ruleId) override;

    // IOnLoaderAdUnit
    std::string GetTitle() const override { return m_ruleCrossData._title(); }
    std::string GetDescription() const override { return m_ruleCrossData._description(); }
    std::shared_ptr<eng::Texture> GetIcon() const override { return m_icon; }
    std::shared_ptr<eng::Texture> GetScreen() const override { return m_screen; }
    std::shared_ptr<eng::Texture> GetScreenOnly() const override { return nullptr; }

    const RuleCrossData& _ruleCrossData() const { return m_ruleCrossData; }

protected:
    using OnImage = std::function<void(std::shared_ptr<eng::Texture>)>;
    /// Step 2 of a load: which images to fetch first.
    virtual void StartLoading() = 0;
    /// Every image of the ad has arrived.
    virtual void OnLoadedDone() = 0;
    /// Fetches image domain + path; `onImage` gets null for an empty path, a URL that is not
    /// http/https, a failed download, bytes that are not an image or a picture over `_limit` (what
    /// one for that place may cost). Replies of an earlier load are dropped.
    void FetchImage(const std::string& _path, const eng::PictureLimit& _limit, OnImage _onImage);
    /// Interstitial and reward: icon, then screen (101, 102), then done; no icon path is 100.
    void LoadIconThenScreen();
    void Fail(int _code);
    void DropImages();

    IOnClientAdUnit& mi_onClientAdUnit;
    RuleCrossData m_ruleCrossData;
    std::shared_ptr<eng::Texture> m_icon;
    std::shared_ptr<eng::Texture> m_screen;

private:
    /// Counts loads; a reply is taken only while its load is the current one.
    std::shared_ptr<unsigned> m_generation;
};

} // namespace zanu
