/*
 * Starts the SDK on one root object, passes the game's calls on to the services behind it, and
 * takes everything down again. Create builds the root and Init brings the services up in a fixed
 * order, because later steps read what earlier ones published. Start-up then pauses until Bendrix
 * answers; OnBendrixInitFirst starts the timer and reports the result. The services are looked up
 * at each use and tested for null, so calls made before start-up or after ReleaseServices mostly
 * do nothing. Quitting is a routine on the same root, which waits briefly for the last message.
 */
#include "sdk/core/zanu_center.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/prefs.h"
#include "sdk/ads/ad_scenario_engine.h"
#include "sdk/ads/ad_units_data.h"
#include "sdk/ads/bendrix.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/center.h"
#include "sdk/core/db_local.h"
#include "sdk/core/dev_info.h"
#include "sdk/core/platform_links.h"
#include "sdk/core/sdk_services.h"
#include "sdk/core/thread_timer.h"
#include "sdk/net/net_request.h"
#include "sdk/net/t_bendrix_init.h"
#include "sdk/ui/layout_ad_units.h"
#include "sdk/ui/layout_app_quit.h"
#include "sdk/ui/layout_rate_app.h"
#include "sdk/ui/layout_settings.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"

namespace zanu {
namespace {
// Set by Init and cleared by ReleaseServices; outside that span the accessors below return null.
eng::Ref<ZanuCenter> g_instance;
// Owns the engine, while Bendrix holds only a plain pointer to it. That pointer has to be cleared
// before this one is reset.
std::unique_ptr<AdScenarioEngine> g_adScenarios;
bool g_quit = false;
// Longest wait for the final session time before quitting anyway.
constexpr float kQuitWaitSeconds = 3.0f;
} // namespace

IZanuCenter* ZanuCenter::_this() { return g_instance.get(); }
IZanuCenterExtra* ZanuCenter::_thisExtra() { return g_instance.get(); }
ZanuCenter* ZanuCenter::_thisCenter() { return g_instance.get(); }
bool ZanuCenter::QuitRequested() { return g_quit; }
// Tells whether the template is registered, not whether the SDK is running. Create can still fail
// afterwards if the template holds no ZanuCenter.
bool ZanuCenter::Installed() { return eng::World::current().hasTemplate(kTemplatePath); }

// Failures answer the callback before returning. On success it is handed to Init and waits there
// for the first Bendrix answer. A null callback is accepted on every path.
void ZanuCenter::Create(DL_OnZanuResult _onZanuResult) {
    if (g_instance) {
        if (_onZanuResult) _onZanuResult(EZanuResult::_ALREADY_INSTALLED);
        return;
    }
    eng::World& world = eng::World::current();
    if (!world.hasTemplate(kTemplatePath)) {
        eng::Log::error("ERROR.. 001: the service layer's template '", kTemplatePath,
                        "' is not registered; the service layer is not started");
        if (_onZanuResult) _onZanuResult(EZanuResult::_ERROR);
        return;
    }
    eng::Node* root = world.instantiate(kTemplatePath);
    ZanuCenter* center = root ? root->get<ZanuCenter>() : nullptr;
    if (!center) {
        eng::Log::error("ERROR.. 001: the template '", kTemplatePath,
                        "' holds no ZanuCenter; the service layer is not started");
        // The root already exists at this point, so it is removed; otherwise each retry would
        // leave another one in the world.
        if (root) root->destroy();
        if (_onZanuResult) _onZanuResult(EZanuResult::_ERROR);
        return;
    }
    root->setPosition({0, 10, 0});
    // Init sets g_instance, so a second Create gets _ALREADY_INSTALLED even while the first caller
    // is still waiting for its _INSTA.
    center->Init(std::move(_onZanuResult));
}

void ZanuCenter::Init(DL_OnZanuResult _onZanuResult) {
    // 1. Survive scene changes; the screen never dims or sleeps.
    eng::World::current().setPersistent(&node());
    eng::Application::current().setKeepScreenOn(true);
    // 2.
    g_instance = eng::Ref<ZanuCenter>(this);
    // Clears the mark of an earlier quit, so a new start in the same process is not taken for one
    // that is ending.
    g_quit = false;
    mDL_onZanuResult = std::move(_onZanuResult);
    // 3.
    dbLocal::Create(eng::Prefs::current());
    // 4. Bendrix, with the scenario engine that makes and feeds the ad scenarios. The own-ad
    // layouts hear the image sizes of the server's global settings.
    TBendrix_Init::mDL_onBannerSizes = [](float _ioH, float _ioW, float _iconH, float _screenH, float _screenW) {
        LayoutAdUnits::Set(_ioH, _ioW, _iconH, _screenH, _screenW);
    };
    TBendrix_Init::mDL_onInterstitialSizes = [](float _iconH, float _screenH, float _screenW) {
        LayoutAdUnits::Set(_iconH, _screenH, _screenW);
    };
    // The callback holds a plain `this`. ReleaseServices releases Bendrix before it destroys the
    // root, and that order has to stay.
    Bendrix::Create([this] { OnBendrixInitFirst(); });
    g_adScenarios = std::make_unique<AdScenarioEngine>(*this);
    Bendrix::SetScenarioEngine(g_adScenarios.get());
    // 5.
    VariDar* variDar = get<VariDar>();
    // Published before the facade is read on the next line. If the facade is null, the steps below
    // fall back to an empty request suffix, an empty package name and Google Play.
    if (variDar) variDar->Publish();
    const IVariDar* facade = VariDar::_this();
    // 6.
    ThreadTimer::Create([](int seconds) {
        // The transport is looked up at each tick, not captured: it is created only in the next
        // step, and not at all without an HTTP client.
        if (INetRequest* net = NetRequest::_this()) net->SendSessionTime(seconds);
    });
    // 7.
    if (eng::IHttp* http = SdkServices::Http()) {
        NetRequest* net = NetRequest::Create(*http);
        // Escaped, so that a "&" or "#" in the account or token cannot cut the suffix short.
        const std::string auth = facade ? "?id=" + eng::Http::escapeQueryValue(facade->_variDarAccountId()) +
                                              "&token=" + eng::Http::escapeQueryValue(facade->_variDarToken())
                                        : std::string();
        // Account 12 with token ab gives the suffix "?id=12&token=ab"; without a facade the suffix
        // is empty.
        net->Init(*this, auth);
    } else {
        eng::Log::error("ZanuCenter: no HTTP client given; the SDK runs without its services");
    }
    // 8.
    DevInfo::Create(facade ? facade->GetPackageName() : std::string(),
                    facade ? facade->_eStoreType() : EStoreType::_GOOGLE_PLAY);
    // 9.
    Center::Create();
    // 10. The UI manager; the plug-in's orientation reports reach it on the main thread.
    if (Layouts* layouts = node().getInChildren<Layouts>(true)) {
        layouts->Init();
        Center::SetOrientationListener([](int _screenOrientation) {
            if (ILayout* l = Layouts::_this()) l->ChangeOrientation(_screenOrientation);
        });
    }
    // The returned number is kept because ReleaseServices needs it to remove the listener. The
    // lambda looks the centre up instead of capturing it, so a late notification finds null.
    m_pauseListener = eng::Application::current().addPauseListener([](bool paused) {
        if (ZanuCenter* c = ZanuCenter::_thisCenter()) c->OnApplicationPause(paused);
    });
    // 11.
    Center::_thisCenter()->GetClientID();
}

void ZanuCenter::OnBendrixInitFirst() {
    eng::Application::current().setTargetFrameRate(60);
    if (IAdScenarioEngine* engine = Bendrix::ScenarioEngine()) engine->CreateScenarios();
    // Init only created the timer; its routine starts here, on this component. Session seconds
    // therefore count from the first Bendrix answer, not from Create.
    if (ThreadTimer* timer = ThreadTimer::_this()) timer->Init(*this);
    // Without an authored UID the transport is never asked, and m_isEventsActive keeps its
    // authored value.
    if (!m_eventsUID.empty())
        if (INetRequest* net = NetRequest::_this())
            net->SetEventsUID(
                [](bool active) {
                    if (ZanuCenter* c = ZanuCenter::_thisCenter()) c->m_isEventsActive = active;
                },
                m_eventsUID);
    if (mDL_onZanuResult) {
        // Moved out and cleared before the call, so the result is reported once even if the
        // callback re-enters the SDK. A moved-from std::function has no defined content, hence the
        // explicit nullptr.
        auto cb = std::move(mDL_onZanuResult);
        mDL_onZanuResult = nullptr;
        cb(EZanuResult::_INSTA);
    }
}

void ZanuCenter::onDestroy() {
    // Only the running instance tears the services down. The throw-away ZanuCenter used to check a
    // configuration fails this test, and so does the root that ReleaseServices itself destroys,
    // because g_instance is reset first.
    if (g_instance.get() == this) ReleaseServices();
}

void ZanuCenter::ReleaseServices() {
    // Kept in a local because g_instance is reset before the node is destroyed. A second call
    // finds null and returns.
    ZanuCenter* self = g_instance.get();
    if (!self) return;
    self->stopAllRoutines();
    eng::Application::current().removeListener(self->m_pauseListener);
    // The scenarios' units hold plug-in units and loaders: they go before the bridge and transport.
    Bendrix::SetScenarioEngine(nullptr);
    g_adScenarios.reset();
    TBendrix_Init::mDL_onBannerSizes = nullptr;
    TBendrix_Init::mDL_onInterstitialSizes = nullptr;
    Center::Release();
    DevInfo::Release();
    NetRequest::Release();
    ThreadTimer::Release();
    Bendrix::Release();
    dbLocal::Release();
    Center::SetOrientationListener(nullptr);
    Locales::Release();
    Layouts::Release();
    // The root goes too, and with it the facade it published: a later SDK starts from its own
    // template, never from this one's authored values.
    VariDar::Release();
    g_instance.reset();
    self->node().destroy();
}

// The stored number is inverted: 0 means on and 1 means off. A missing key is written as 0 and
// saved, so the first read reports on and also leaves an entry in the store.
bool ZanuCenter::ReadSwitch(const std::string& _key) {
    eng::IPrefs& prefs = eng::Prefs::current();
    if (!prefs.hasKey(_key)) {
        prefs.setInt(_key, 0);
        prefs.save();
    }
    return prefs.getInt(_key, 0) == 0;
}

void ZanuCenter::WriteSwitch(const std::string& _key, bool _status) {
    eng::IPrefs& prefs = eng::Prefs::current();
    prefs.setInt(_key, _status ? 0 : 1);
    prefs.save();
}

bool ZanuCenter::GetMusic() { return ReadSwitch(mk_music); }
bool ZanuCenter::GetSound() { return ReadSwitch(mk_sound); }
void ZanuCenter::SetMusic(bool _status) { WriteSwitch(mk_music, _status); }
void ZanuCenter::SetSound(bool _status) { WriteSwitch(mk_sound, _status); }

int ZanuCenter::GetLanguage() {
    // Before the localisation exists, what it would read: the stored choice, English until one is made.
    if (ILocales* l = Locales::_this()) return l->GetLanguage();
    // The key has to match the one the localisation uses, or the language would change once
    // Locales exists.
    return eng::Prefs::current().getInt("mk_languageZanuCenter", Locales::kEnglish);
}

void ZanuCenter::LoadScenaSetting(DL_OnZanuSettingClosed _onZanuSettingClosed, DL_OnZanuDone _onZanuFinish) {
    if (LayoutSettings* panel = LayoutSettings::Create()) {
        panel->Show(std::move(_onZanuSettingClosed), std::move(_onZanuFinish));
        return;
    }
    // No panel (its layout is missing): reported as shown and closed at once, so the game goes on.
    if (_onZanuSettingClosed) _onZanuSettingClosed(false);
    // The argument false means shown and true means closed. Sending both in this order lets a game
    // that paused on the first call resume on the second.
    if (_onZanuSettingClosed) _onZanuSettingClosed(true);
    if (_onZanuFinish) _onZanuFinish();
}

// Answers before returning, or not at all while DevInfo does not exist. The store type falls back
// to Google Play, as in Init.
void ZanuCenter::GetData(DL_OnGetData _onGetData) {
    const IDevInfo* d = DevInfo::_this();
    if (!_onGetData || !d) return;
    const IVariDar* v = VariDar::_this();
    _onGetData(d->_CLIENT_ID(), d->_CLIENT_TYPE(), d->_STORE_TYPE(), d->_OPERATING_SYSTEM_VERSION(),
               d->_PACKAGE_NAME(), d->_BUNDLE_CODE(), d->_DEVICE_LANGUAGE(),
               v ? v->_eStoreType() : EStoreType::_GOOGLE_PLAY);
}

void ZanuCenter::ChangeOrientation(int _screenOrientation) {
    if (ICenter* c = Center::_this()) c->ChangeOrientation(_screenOrientation);
}

void ZanuCenter::AddEvents(const std::string& _name, const std::string& _subName, const std::string& _extra,
                           float _value) {
    // Events arriving before the server has switched them on are dropped, not queued.
    if (!m_isEventsActive) return;
    if (INetRequest* net = NetRequest::_this()) net->AddEvents(_name, _subName, _extra, _value);
}

void ZanuCenter::AppQuit() {
    if (ICenter* c = Center::_this()) c->AppQuit();
    else QuitSequence();
}

void ZanuCenter::OnApplicationPause(bool _isPause) {
    if (ThreadTimer* timer = ThreadTimer::_this()) timer->OnAppPause(_isPause);
}

void ZanuCenter::QuitSequence() {
    eng::Log::info("ZanuCenter: AppQuit");
    ThreadTimer* timer = ThreadTimer::_this();
    if (timer) timer->Stop();
    // Has to come before startRoutine below, which would otherwise be cancelled too. It also
    // covers the case without a timer, whose Stop would have ended the host's routines.
    stopAllRoutines();
    // Adding 0 seconds reads the total without changing it. The request goes out before the wait
    // starts, so the routine has something to wait for.
    if (INetRequest* net = NetRequest::_this()) net->SendSessionTime(timer ? timer->GetActiveTimeInSecond(0) : 0);
    if (Center* c = Center::_thisCenter())
        if (IClientAds* client = c->mi_clientAds()) client->AppQuit();
    startRoutine(QuitWhenSent());
}

eng::Routine ZanuCenter::QuitWhenSent() {
    // The final session time must get out before the loop ends, so quitting
    // waits for it (a bounded wait: a dead network does not hold the exit).
    const float started = eng::Time::current().realtimeSinceStartup;
    // Built before the co_await: GCC 12 loses captures of a lambda made in the awaited expression.
    std::function<bool()> sentOrLate = [started] {
        // A missing transport counts as sent. With a start at 100 s, the first check at or after
        // 103 s ends the wait even if the request is still running.
        NetRequest* net = NetRequest::_thisBase();
        return !net || !net->IsSessionTimeRunning() ||
               eng::Time::current().realtimeSinceStartup - started >= kQuitWaitSeconds;
    };
    co_await eng::until(sentOrLate);
    // Set before the quit request, so whoever handles that request already sees QuitRequested() as
    // true.
    g_quit = true;
    eng::Application::current().requestQuit();
}

bool ZanuCenter::RateApp(DL_OnButtonResponce _onButtonResponce) {
    LayoutRateApp* dialog = LayoutRateApp::Create();
    // When there is no dialog the result is false and the callback is not called, so the caller
    // has to look at the return value.
    return dialog && dialog->Show(std::move(_onButtonResponce));
}

void ZanuCenter::RateAppGotoMarket() {
    const IVariDar* v = VariDar::_this();
    const IDevInfo* d = DevInfo::_this();
    // Without the facade the store is unknown and no link is opened. A missing DevInfo only leaves
    // the package name empty.
    if (!v) return;
    eng::Application::current().openUrl(Platform::GetPathRateApp(v->_eStoreType(), d ? d->_PACKAGE_NAME() : ""));
}

void ZanuCenter::OpenSite() {
    eng::Log::error("Click: OpenSite");
    const IVariDar* v = VariDar::_this();
    const IDevInfo* d = DevInfo::_this();
    if (!v) return;
    eng::Application::current().openUrl(
        Platform::GetUrlSite(v->_eStoreType(), m_urlYourSite, d ? d->_PACKAGE_NAME() : ""));
}

void ZanuCenter::MoreGames() {
    const IVariDar* v = VariDar::_this();
    const IDevInfo* d = DevInfo::_this();
    if (!v) return;
    // The authored developer name is passed along with the package; Platform builds the link for
    // the store type.
    eng::Application::current().openUrl(
        Platform::GetUrlMoreGames(v->_eStoreType(), m_developerName, d ? d->_PACKAGE_NAME() : ""));
}

void ZanuCenter::AppQuitTry(DL_OnButtonResponce _onButtonResponce) {
    if (LayoutAppQuit* dialog = LayoutAppQuit::Create()) {
        dialog->Show(std::move(_onButtonResponce));
        return;
    }
    // No dialog (its layout is missing): the player asked to quit, so the answer is yes.
    if (_onButtonResponce) _onButtonResponce(EButtonResponse::_YES);
}

} // namespace zanu
