/*
 * Owns the device plug-in client and carries control both ways: requests go straight to the
 * client, while plug-in callbacks are copied into actions that OnMain posts to the main thread.
 * Startup is a chain: GetClientID asks the plug-in, OnGetClientID records the answer, and that
 * sets off the scenario request and, on a first start, the install referrer query. A generation
 * number ties each queued action to the Center that posted it. The accessors return null until
 * Create has run and again after Release.
 */
#include "sdk/core/center.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"
#include "sdk/ads/ad_units_data.h"
#include "sdk/ads/bendrix.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/db_local.h"
#include "sdk/core/dev_info.h"
#include "sdk/core/platform_links.h"
#include "sdk/core/zanu_center.h"
#include "sdk/net/net_request.h"

namespace zanu {
namespace {
std::unique_ptr<Center> g_instance;
// Generation of the current Center, 0 while there is none. Numbering starts at 1, so a queued
// action cannot match the 0.
std::atomic<std::uint64_t> g_liveGeneration{0};
std::uint64_t g_nextGeneration = 1;
std::function<void(int)> g_orientationListener;
} // namespace

// The generation is set before the body builds the client, so a callback arriving while the
// plug-in object is still being created already reads a valid number.
Center::Center() : m_generation(g_nextGeneration++) {
    const IVariDar* v = VariDar::_this();
    const IVariDarGet* g = VariDar::_thisGet();
    m_client = std::make_unique<Client>(this, g && g->_isTesting(),
                                        v ? v->_eContentRating() : EContentRating::_CHILDREN);
}

// Detaches the callbacks while the other members are intact; left to member destruction,
// m_generation would go before the client.
Center::~Center() { m_client.reset(); }

ICenter* Center::_this() { return g_instance.get(); }
Center* Center::_thisCenter() { return g_instance.get(); }

Center* Center::Create() {
    if (!g_instance) {
        g_instance = std::make_unique<Center>();
        g_liveGeneration = g_instance->m_generation;
    }
    return g_instance.get();
}

void Center::Release() {
    g_liveGeneration = 0;
    g_instance.reset();
}

void Center::SetOrientationListener(std::function<void(int)> _listener) {
    g_orientationListener = std::move(_listener);
}

void Center::OnMain(std::function<void(Center&)> action) {
    const std::uint64_t generation = m_generation;
    eng::MainThread::post([generation, action = std::move(action)] {
        // The Center that asked may be gone (and another made) by the time the frame drains.
        if (g_instance && g_liveGeneration == generation) action(*g_instance);
    });
}

void Center::GetClientID() { m_client->GetClientID(); }

// Each type in use adds its digit and a comma, then the last comma is dropped: banner and reward
// build "0,2," and return "0,2". With nothing in use the list stays empty, and pop_back must not
// run on it.
std::string Center::UsedTypeList() {
    const IVariDarGet* v = VariDar::_thisGet();
    std::string list;
    if (v && v->_bannerIsUse()) list += "0,";
    if (v && v->_interstitialIsUse()) list += "1,";
    if (v && v->_rewardIsUse()) list += "2,";
    if (!list.empty()) list.pop_back();
    return list;
}

void Center::Starting() {
    INetRequest* net = NetRequest::_this();
    if (!net) return;
    net->BendrixInit(
        [](const std::string& reply, const std::any& extra) {
            // The pointer form of any_cast gives null for another type instead of throwing;
            // _SELECT is used then.
            const auto* type = std::any_cast<EAdUnitType::E>(&extra);
            if (Bendrix* b = Bendrix::_this()) b->OnInit(type ? *type : EAdUnitType::E::_SELECT, reply);
        },
        EAdUnitType::E::_SELECT, UsedTypeList(), true);
}

void Center::GetInstallRefferer() {
    IdbLocal* db = dbLocal::_this();
    const IDevInfo* dev = DevInfo::_this();
    // With dbLocal, _firstStart stays true until its setter has run, so the query can repeat until
    // then.
    if (!db || !dev || !db->_firstStart()) return;
    int store = 0;
    try {
        store = std::stoi(dev->_STORE_TYPE());
    } catch (const std::exception&) {
        store = 0;
    }
    m_client->GetInstallRefferer(store);
}

// Without VariDar the store counts as Google Play, so AdMob goes ahead and HuAds is skipped.
// Missing ad unit data does not stop the call; the app id is then empty.
void Center::AddNetworkInit(EAdNetworkType::E _eAdNetworkType) {
    const AdUnitsData* ids = Platform::GetAdUnitsData();
    const IVariDar* v = VariDar::_this();
    const EStoreType store = v ? v->_eStoreType() : EStoreType::_GOOGLE_PLAY;
    std::string appId;
    switch (_eAdNetworkType) {
    case EAdNetworkType::E::_ADMOB:
        if (store == EStoreType::_HUAWEI) return;
        appId = ids ? ids->m_admobAds.GetAppId() : "";
        break;
    case EAdNetworkType::E::_FACEBOOK: appId = ids ? ids->m_facebookAds.GetAppId() : ""; break;
    case EAdNetworkType::E::_NETWORK5: appId = ids ? ids->m_network5Ads.GetAppId() : ""; break;
    case EAdNetworkType::E::_HUADS:
        if (store != EStoreType::_HUAWEI) return;
        appId = ids && ids->GetHuAds() ? ids->GetHuAds()->GetAppId() : "";
        break;
    case EAdNetworkType::E::_APPLOVIN: appId = ids ? ids->m_appLovinAds.GetAppId() : ""; break;
    case EAdNetworkType::E::_IRON_SOURCE: appId = ids ? ids->m_ironSource.GetAppId() : ""; break;
    default: return;
    }
    m_client->AddNetworkInit(static_cast<int>(_eAdNetworkType), appId);
}

void Center::ChangeOrientation(int _screenOrientation) { m_client->ChangeOrientation(_screenOrientation); }
float Center::BannerGetHeight() { return m_client->BannerGetHeight(); }

void Center::AppQuit() {
    if (ZanuCenter* zc = ZanuCenter::_thisCenter()) zc->QuitSequence();
}

void Center::OnChangeOrientation(int _screenOrientation) {
    OnMain([_screenOrientation](Center&) {
        if (g_orientationListener) g_orientationListener(_screenOrientation);
    });
}

void Center::OnGetClientID(int _clientType, const std::string& _clientId,
                           const std::string& _operating_system_version, const std::string& _bundle_code) {
    OnMain([=](Center& c) {
        if (DevInfo* dev = DevInfo::_thisW()) dev->OnCreate(_clientType, _clientId, _operating_system_version,
                                                              _bundle_code);
        // Runs after OnCreate, so the device info already holds the client id when the first
        // request goes out.
        c.Starting();
        c.GetInstallRefferer();
    });
}

void Center::OnGetInstallRefferer(const std::string& _installRefferer) {
    OnMain([_installRefferer](Center&) {
        if (INetRequest* net = NetRequest::_this()) net->OnInstallRefferer(_installRefferer);
    });
}

void Center::OnCheckPermissionCamera(EButtonResponse) {}

void Center::OnCrashReport(const std::string& _crashDetails, const std::string& _messageError) {
    OnMain([_crashDetails, _messageError](Center&) {
        if (INetRequest* net = NetRequest::_this()) net->SendCrashReport(_crashDetails, _messageError);
    });
}

} // namespace zanu
