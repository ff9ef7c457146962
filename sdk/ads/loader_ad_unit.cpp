/*
 * Fetches an own ad's pictures and turns the outcome into a call on the owning unit. Load keeps a
 * copy of the ad's data and passes control to the subclass's StartLoading, which goes through
 * FetchImage and ends in OnLoadedDone or Fail. The domains are shared by the loaders, so a changed
 * domain also applies to later fetches of loaders that already exist.
 */
#include "sdk/ads/loader_ad_unit.h"

#include "engine/core/log.h"
#include "engine/platform/http.h"
#include "engine/render/texture.h"
#include "sdk/net/net_request.h"
#include "sdk/net/web_url.h"

namespace zanu {
namespace {
// Built-in defaults; the init reply's domains replace them.
std::string g_domenUrlImage = "https://ads-content.carwash.example.org/images";
std::string g_domenUrlVideo = "https://ads-content.carwash.example.org/videos";
} // namespace

const char* LoaderAdUnit::Message(int _code) {
    switch (_code) {
    case kNothingToLoad: return "eeeeee";
    case kIconMissing: return "rrrrrr";
    case kScreenMissing: return "tttttt";
    case kSingleMissing: return "yyyy";
    default: return "";
    }
}

void LoaderAdUnit::SetUrlDomins(const std::string& _domenUrlImage, const std::string& _domenUrlVideo) {
    if (!_domenUrlImage.empty()) g_domenUrlImage = _domenUrlImage;
    if (!_domenUrlVideo.empty()) g_domenUrlVideo = _domenUrlVideo;
}

const std::string& LoaderAdUnit::_domenUrlImage() { return g_domenUrlImage; }
const std::string& LoaderAdUnit::_domenUrlVideo() { return g_domenUrlVideo; }

LoaderAdUnit::LoaderAdUnit(IOnClientAdUnit& _onClientAdUnit)
    : mi_onClientAdUnit(_onClientAdUnit), m_generation(std::make_shared<unsigned>(0)) {}

LoaderAdUnit::~LoaderAdUnit() = default;

void LoaderAdUnit::Load(EAdNetworkType::E, const RuleCrossData& _ruleCrossData, int) {
    // Raised before anything is fetched, so a reply to the previous load no longer matches: one
    // started at count 1 finds 2 here and is dropped.
    ++*m_generation;
    m_ruleCrossData = _ruleCrossData;
    DropImages();
    StartLoading();
}

void LoaderAdUnit::DropImages() {
    m_icon.reset();
    m_screen.reset();
}

void LoaderAdUnit::FetchImage(const std::string& _path, const eng::PictureLimit& _limit, OnImage _onImage) {
    const std::string url = g_domenUrlImage + _path;
    NetRequest* net = NetRequest::_thisBase();
    // These cases answer at once, so the callback can run before FetchImage returns.
    if (_path.empty() || !net || !IsWebUrl(url)) {
        if (!_path.empty()) eng::Log::error("LoaderAdUnit: not fetched (not an http/https URL): ", eng::Http::redactUrl(url));
        _onImage(nullptr);
        return;
    }
    // The callbacks hold a raw `this`. The loader alone owns the counter, so a failed lock means
    // the loader is gone; the check must therefore come before onImage.
    std::weak_ptr<unsigned> generation = m_generation;
    const unsigned current = *m_generation;
    net->LoadTexture(
        url,
        [generation, current, onImage = std::move(_onImage)](std::shared_ptr<eng::Texture> texture) {
            auto live = generation.lock();
            if (!live || *live != current) return; // the loader is gone or loads another ad
            onImage(std::move(texture));
        },
        _limit);
}

void LoaderAdUnit::LoadIconThenScreen() {
    if (m_ruleCrossData._urlIcon().empty()) return Fail(kNothingToLoad);
    FetchImage(m_ruleCrossData._urlIcon(), eng::PictureLimits::adIcon, [this](std::shared_ptr<eng::Texture> icon) {
        if (!icon) return Fail(kIconMissing);
        m_icon = std::move(icon);
        // Asked for only once the icon is in. An empty screen path comes back as null and so ends
        // in 102.
        FetchImage(m_ruleCrossData._urlScreen(), eng::PictureLimits::adScreenshot, [this](std::shared_ptr<eng::Texture> screen) {
            if (!screen) return Fail(kScreenMissing);
            m_screen = std::move(screen);
            OnLoadedDone();
        });
    });
}

void LoaderAdUnit::Fail(int _code) { mi_onClientAdUnit.OnFailedToLoad(_code, Message(_code)); }

} // namespace zanu
