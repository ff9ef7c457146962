/*
 * Turns the configuration text into the template from which ZanuCenter::Create builds the SDK's
 * root object. Parse reads the JSON and tries it out on throw-away components, so that errors come
 * back as text. Register keeps the parsed sections and fills a fresh root from them each time the
 * template is instantiated. Hosts, periods and the gate setting are process-wide and are set
 * during Parse, which means Check sets them too.
 */
#include "sdk/core/zanu_template.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "sdk/ads/ad_units_data.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/platform_links.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/layout_ad_units.h"
#include "sdk/ui/layout_app_quit.h"
#include "sdk/ui/layout_banner.h"
#include "sdk/ui/layout_interstitial.h"
#include "sdk/ui/layout_parental_gate.h"
#include "sdk/ui/layout_rate_app.h"
#include "sdk/ui/layout_reward.h"
#include "sdk/ui/layout_settings.h"
#include "sdk/ui/layouts_builder.h"
#include "sdk/ui/ui_zanu.h"
#include "sdk/net/build_config.h"
#include "sdk/net/json_fields.h"

namespace zanu {
namespace {
using json_fields::Read;
using nlohmann::json;

// Copies of the four sections that fill components. They outlive the parsed document and are read
// again for each root built.
struct Authored {
    json zanuCenter, variDar, adUnits, adUnitsTest;
};

void ReadIds(const json& j, AdUnitsDataShort& out) {
    // An empty list keeps the ids already in `out`; otherwise exactly three strings are needed, in
    // the order low, medium, high. ["a","b","c"] gives low a and high c, while two entries throw.
    // A non-string entry throws as well, and Parse turns either into its error text.
    auto three = [&](const char* key, std::string& low, std::string& medium, std::string& high) {
        const json& a = json_fields::Array(j, key);
        if (a.empty()) return;
        if (a.size() != 3) throw std::runtime_error(std::string("\"") + key + "\" needs three ids");
        low = a[0].get<std::string>();
        medium = a[1].get<std::string>();
        high = a[2].get<std::string>();
    };
    three("banner", out.m_bannerLow, out.m_bannerMedium, out.m_bannerHigh);
    three("interstitial", out.m_interstitialLow, out.m_interstitialMedium, out.m_interstitialHigh);
    three("reward", out.m_rewardLow, out.m_rewardMedium, out.m_rewardHigh);
}

void ReadIds(const json& j, AdUnitsDataFull& out) {
    // The cast selects the overload above. Without it this function would call itself without end.
    ReadIds(j, static_cast<AdUnitsDataShort&>(out));
    Read(j, "appId", out.m_AppId);
}

// The static type of each member selects the ReadIds overload, so "appId" is read only for
// networks stored as AdUnitsDataFull.
void FillAdUnits(const json& j, AdUnitsAndroid& out) {
    ReadIds(json_fields::Object(j, "admob"), out.m_admobAds);
    ReadIds(json_fields::Object(j, "facebook"), out.m_facebookAds);
    ReadIds(json_fields::Object(j, "network5"), out.m_network5Ads);
    ReadIds(json_fields::Object(j, "appLovin"), out.m_appLovinAds);
    ReadIds(json_fields::Object(j, "ironSource"), out.m_ironSource);
    ReadIds(json_fields::Object(j, "huawei"), out.m_huaweiAds);
}

void FillVariDar(const json& j, VariDar& v) {
    Read(j, "isTesting", v.m_isTesting);
    Read(j, "accountId", v.m_variDarAccountId);
    Read(j, "token", v.m_variDarToken);
    // The enums are read through ints that start at the current values, so a key left out keeps
    // its default and the range can be tested before the cast.
    int rating = static_cast<int>(v.me_contentRating), store = static_cast<int>(v.me_storeType),
        gravity = static_cast<int>(v.me_bannerGravity);
    Read(j, "contentRating", rating);
    Read(j, "storeType", store);
    Read(j, "bannerGravity", gravity);
    // These limits follow the enums' values and have to grow with them: a store type of 3 passes
    // and 4 is refused.
    if (rating < 0 || rating > 2 || store < 0 || store > 3 || gravity < 0 || gravity > 5)
        throw std::runtime_error("contentRating, storeType or bannerGravity out of range");
    v.me_contentRating = static_cast<EContentRating>(rating);
    v.me_storeType = static_cast<EStoreType>(store);
    v.me_bannerGravity = static_cast<EGravity>(gravity);
    Read(j, "googlePlayPackageName", v.m_GooglePlay_PackageName);
    Read(j, "huaweiAppId", v.m_Huawei_AppID);
    Read(j, "appleAppId", v.m_Apple_AppID);
    Read(j, "amazonPackageName", v.m_Amazon_PackageName);
    Read(j, "applicationIdentifier", v.m_applicationIdentifier);
    Read(j, "isCrossPromotion", v.m_isCrossPromotion);
    Read(j, "isExchange", v.m_isExchange);
    Read(j, "isZanuAdvertising", v.m_isZanuAdvertising);
    Read(j, "isAdmob", v.m_isAdmob);
    Read(j, "isFacebook", v.m_isFacebook);
    Read(j, "isNetwork5", v.m_isNetwork5);
    Read(j, "isHuAds", v.m_isHuAds);
    Read(j, "isAppLovin", v.m_isAppLovin);
    Read(j, "isIronSource", v.m_isIronSource);
    Read(j, "bannerIsUse", v.m_bannerIsUse);
    Read(j, "interstitialIsUse", v.m_interstitialIsUse);
    Read(j, "rewardIsUse", v.m_rewardIsUse);
    Read(j, "interstitialPeriodShow", v.m_interstitialPeriodShow);
    const json& color = json_fields::Array(j, "backgroundColor");
    // Applied only with exactly four numbers; a list of any other length leaves the default colour
    // and raises no error.
    if (color.size() == 4)
        v.m_backgroungColor = {color[0].get<float>(), color[1].get<float>(), color[2].get<float>(),
                               color[3].get<float>()};
}

void FillCenter(const json& j, ZanuCenter& c) {
    Read(j, "eventsUID", c.m_eventsUID);
    Read(j, "developerName", c.m_developerName);
    Read(j, "urlYourSite", c.m_urlYourSite);
}

void ReadHosts(const json& j) {
    Read(j, "bendrix", BuildConfig::_URL_BENDRIX);
    Read(j, "session", BuildConfig::_URL_SESSION);
    Read(j, "event", BuildConfig::_URL_EVENT);
    Read(j, "crashReport", BuildConfig::_URL_CRASH_REPORT);
    Read(j, "events", BuildConfig::_URL_EVENTS);
    Read(j, "reserve", BuildConfig::_URL_RESERVE);
    // The own ads' click base until the server names one.
    std::string adClick;
    Read(j, "adClick", adClick);
    // Called even when no "adClick" is named, and then passes an empty string.
    LayoutAdUnits::SetUrlDomins(adClick);
}
/// The ad logic's periods: whole seconds from 1 to a day, each its default when not named.
void ReadPeriods(const json& j) {
    // The starting values are the default constants, not the periods now in force, so a second
    // configuration does not inherit from the first.
    std::int64_t lock = BuildConfig::kDefaultMinRequestPeriodAdUnit;
    std::int64_t fetch = BuildConfig::kDefaultTimerToNextLoadScenario;
    std::int64_t stored = BuildConfig::kDefaultTimerToNextLoadScenarioLocal;
    Read(j, "unitRequestLockSeconds", lock);
    Read(j, "scenarioFetchSeconds", fetch);
    Read(j, "storedScenarioSeconds", stored);
    // All three are tested before any is stored, so one bad value leaves the periods as they were.
    // 1 and 86400 pass; 0 and 86401 throw.
    for (const std::int64_t seconds : {lock, fetch, stored})
        if (seconds < 1 || seconds > 86400)
            throw std::runtime_error("adTiming periods must be whole seconds from 1 to 86400");
    BuildConfig::_MIN_REQUEST_PERIOD_ADUTIN = lock;
    BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO = fetch;
    BuildConfig::_TIMER_TO_NEXT_LOAD_SCENARIO_LOCAL = stored;
}
/// Links out of the game wait for the parental gate unless the configuration turns it off.
void ReadParentalGate(const json& j) {
    // Starts as true on each read, so a configuration that does not name the setting turns the
    // gate back on.
    bool linksOut = true;
    Read(j, "linksOut", linksOut);
    LayoutParentalGate::SetGuardsLinks(linksOut);
}

/// Reads the configuration into `authored` and fills throw-away objects with it, so a bad value
/// is found now rather than at start-up. Sets the hosts, the periods and the store-link hosts.
bool Parse(const std::string& _configJson, Authored& authored, std::string& error) {
    // The readers below report errors by throwing; the catch turns the message into `error` and
    // the result into false. The process-wide values come after the four fills, so a wrong id or
    // enum value is caught before any of them changes.
    try {
        const json j = json_fields::ParseObject(_configJson);
        authored.zanuCenter = json_fields::Object(j, "zanuCenter");
        authored.variDar = json_fields::Object(j, "variDar");
        authored.adUnits = json_fields::Object(j, "adUnits");
        authored.adUnitsTest = json_fields::Object(j, "adUnitsTest");
        // Components need a node, so a local world supplies one and goes away with this scope.
        // Init is not run on the probe centre, so no service starts and g_instance is not touched.
        eng::World probe;
        eng::Node* n = probe.createNode("probe");
        FillCenter(authored.zanuCenter, *n->add<ZanuCenter>());
        FillVariDar(authored.variDar, *n->add<VariDar>());
        FillAdUnits(authored.adUnits, *n->add<AdUnitsAndroid>());
        FillAdUnits(authored.adUnitsTest, *n->add<AdUnitsDummyAndroid>());
        const json& hosts = json_fields::Object(j, "hosts");
        const json& store = json_fields::Object(j, "storeHosts");
        ReadHosts(hosts);
        ReadPeriods(json_fields::Object(j, "adTiming"));
        Read(store, "appGallery", Platform::m_appGalleryHost);
        Read(store, "amazon", Platform::m_amazonHost);
        ReadParentalGate(json_fields::Object(j, "parentalGate"));
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}
} // namespace

bool ZanuTemplate::Check(const std::string& _configJson, std::string& error) {
    Authored authored;
    // The parsed sections are dropped and no template is registered, but the hosts, periods and
    // gate setting stay as Parse set them.
    return Parse(_configJson, authored, error);
}

bool ZanuTemplate::Register(eng::World& world, const std::string& _configJson, std::string& error) {
    // Shared with the factory lambda, which outlives this call and may run again when the SDK is
    // released and started anew.
    auto authored = std::make_shared<Authored>();
    // Returns before the first registration, so a bad configuration leaves the world's templates
    // as they were.
    if (!Parse(_configJson, *authored, error)) return false;
    world.registerTemplate(ZanuCenter::kTemplatePath, [authored](eng::Node& root) {
        auto* center = root.add<ZanuCenter>();
        FillCenter(authored->zanuCenter, *center);
        // Has to sit on the same node as the centre, because Init fetches it there with
        // get<VariDar>().
        FillVariDar(authored->variDar, *root.add<VariDar>());
        auto* ids = root.add<AdUnitsAndroid>();
        FillAdUnits(authored->adUnits, *ids);
        auto* testIds = root.add<AdUnitsDummyAndroid>();
        FillAdUnits(authored->adUnitsTest, *testIds);
        // Both id sets are attached whatever the mode; Platform::GetAdUnitsData chooses between
        // them by test mode.
        center->mc_adUnits = eng::Ref<AdUnitsData>(ids);
        center->mc_adUnitsDummy = eng::Ref<AdUnitsData>(testIds);
        LayoutsBuilder::Build(root);
    });
    // These panels are templates of their own, apart from the root. ZanuCenter has fallbacks for a
    // settings or quit panel that cannot be created.
    LayoutSettings::RegisterTemplate(world);
    LayoutAppQuit::RegisterTemplate(world);
    LayoutRateApp::RegisterTemplate(world);
    LayoutParentalGate::RegisterTemplate(world);
    LayoutBanner::RegisterTemplate(world);
    LayoutInterstitial::RegisterTemplate(world);
    LayoutReward::RegisterTemplate(world);
    UIZanu::RegisterTemplate(world);
    return true;
}

// Call it after Check or Register: each of them writes the hosts named in its configuration over
// the ones set here.
void ZanuTemplate::PointHostsAt(const std::string& _baseUrl) { BuildConfig::SetAllHosts(_baseUrl); }

} // namespace zanu
