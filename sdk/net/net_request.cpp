/*
 * Turns calls about ads, installs, sessions, ratings, crashes and pictures into requests for the
 * transport. The form senders follow one path: start from GetDefaultParams, append their own
 * fields with AddPostParams, then wrap the list with a command and a base URL and pass it to Send.
 * Ad and rating events share SendEventDefault and SendEvent, while both scenario requests share
 * BendrixParams. Pictures go through LoadBytes instead, with LoadSprite built on LoadTexture, and
 * free-form events become JSON text for AddEventText. Create makes the one global instance, which
 * is also the CrashReport target until it is destroyed.
 */
#include "sdk/net/net_request.h"

#include "engine/core/std_compat.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/http.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/db_local.h"
#include "sdk/core/dev_info.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zanu_clock.h"
#include "sdk/net/build_config.h"
#include "sdk/net/keys.h"
#include "sdk/net/t_rate.h"

namespace zanu {
namespace {
std::unique_ptr<NetRequest> g_instance;

// Returns a complete JSON string literal, surrounding quotes included, so callers must not add
// their own: say "hi" comes back as "say \"hi\"". The indent of -1 keeps the result on one line.
std::string Quoted(const std::string& text) {
    // Replace rather than throw on text that is not valid UTF-8.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string FloatText(float value) { return eng::floatText(value); }

const IDevInfo* Dev() { return DevInfo::_this(); }
// Takes a pointer to an IDevInfo getter, so the null test is written once. Without device
// information the text is empty, and empty values are left out of the form.
std::string DevText(std::string (IDevInfo::*get)() const) { return Dev() ? (Dev()->*get)() : std::string(); }
int DevInt(int (IDevInfo::*get)() const) { return Dev() ? (Dev()->*get)() : 0; }
} // namespace

NetRequest::NetRequest(eng::IHttp& http) : NetBase(http) {}

NetRequest::~NetRequest() {
    // Clears the target only if it is still this object, so destroying a second NetRequest leaves
    // the registered one in place. Without this, CrashReport would keep a dangling pointer.
    if (CrashReport::Target() == this) CrashReport::SetTarget(nullptr);
}

INetRequest* NetRequest::_this() { return g_instance.get(); }
NetRequest* NetRequest::_thisBase() { return g_instance.get(); }

NetRequest* NetRequest::Create(eng::IHttp& http) {
    // Later calls return the existing instance and ignore their `http`; a new one is used only
    // after Release.
    if (!g_instance) {
        g_instance = std::make_unique<NetRequest>(http);
        CrashReport::SetTarget(g_instance.get());
    }
    return g_instance.get();
}

// Every pointer handed out by _this, _thisBase or Create dangles after this. The getters return
// null until Create runs again.
void NetRequest::Release() { g_instance.reset(); }

std::string NetRequest::ReserveStoreType() const { return DevText(&IDevInfo::_STORE_TYPE); }

std::string NetRequest::ReserveAccountId() const {
    // One path segment: escaped like the query values.
    return VariDar::_this() ? eng::Http::escapeQueryValue(VariDar::_this()->_variDarAccountId()) : std::string();
}

void NetRequest::OnInstallAccepted() {
    // The first-start flag is cleared here and not in OnInstallRefferer, so an install event that
    // was sent but not accepted leaves it untouched.
    if (IdbLocal* db = dbLocal::_this()) db->_firstStart(false);
}

// Builds the common field list of both scenario requests. Appending order is the order on the
// wire, so a new field has to be placed deliberately.
FormFields NetRequest::BendrixParams(EAdUnitType::E _eAdUnitType, bool _isQueueReset,
                                     const std::string* _typeList) const {
    const IVariDarGet* get = VariDar::_thisGet();
    const IVariDar* facade = VariDar::_this();
    FormFields f = GetDefaultParams();
    AddPostParams(f, Keys::_TEST, get && get->_isTesting() ? "1" : "0");
    AddPostParams(f, Keys::_TEST, "0");
    AddPostParams(f, Keys::_SDK_VERSION_CODE, SdkConfig::SDK_VERSION_FULL);
    AddPostParams(f, Keys::_BUNDLE_CODE, DevText(&IDevInfo::_BUNDLE_CODE));
    AddPostParams(f, Keys::_SCREEN_HEIGHT, DevInt(&IDevInfo::_SCREEN_HEIGHT));
    AddPostParams(f, Keys::_SCREEN_WIDTH, DevInt(&IDevInfo::_SCREEN_WIDTH));
    AddPostParams(f, Keys::_SCREEN_ORIENTATION, DevInt(&IDevInfo::_SCREEN_ORIENTATION));
    AddPostParams(f, Keys::_DEVICE_LANGUAGE, DevText(&IDevInfo::_DEVICE_LANGUAGE));
    AddPostParams(f, Keys::_OPERATING_SYSTEM_VERSION, DevText(&IDevInfo::_OPERATING_SYSTEM_VERSION));
    AddPostParams(f, Keys::_MAKE, DevText(&IDevInfo::_MAKE));
    AddPostParams(f, Keys::_MODEL, DevText(&IDevInfo::_MODEL));
    AddPostParams(f, Keys::_AD_TYPE_ID, EAdUnitType::GetIndex(_eAdUnitType));
    AddPostParams(f, Keys::_QUEUE_RESET, _isQueueReset ? "1" : "0");
    // Year of birth and gender are withheld when the facade reports the _CHILDREN rating.
    if (!facade || facade->_eContentRating() != EContentRating::_CHILDREN) {
        AddPostParams(f, Keys::_YOB, DevInt(&IDevInfo::_YOB));
        AddPostParams(f, Keys::_GENDER, DevText(&IDevInfo::_GENDER));
    }
    // Null means a plain fetch, which has no type list; only BendrixInit passes one.
    if (_typeList) AddPostParams(f, Keys::_AD_TYPE_LIST, *_typeList);
    return f;
}

void NetRequest::BendrixInit(DL_OnReceive _onReceive, EAdUnitType::E _eAdUnitType,
                             const std::string& _eAdUnitTypeList, bool _isQueueReset) {
    // The ad unit type travels as the extra value and returns with the reply, so one callback can
    // serve several types. It is stored as EAdUnitType::E, and std::any_cast must name exactly
    // that type. The pointer to the type list is used only while the fields are built, so it need
    // not outlive this call.
    Send(std::make_shared<NetInfo>(std::move(_onReceive), std::any(_eAdUnitType),
                                   BendrixParams(_eAdUnitType, _isQueueReset, &_eAdUnitTypeList),
                                   Commands::E::_BENDRIX_INIT, BuildConfig::_URL_BENDRIX, true));
}

void NetRequest::BendrixScenarioGet(DL_OnReceive _onReceive, EAdUnitType::E _eAdUnitType, bool _isQueueReset) {
    Send(std::make_shared<NetInfo>(std::move(_onReceive), std::any(_eAdUnitType),
                                   BendrixParams(_eAdUnitType, _isQueueReset, nullptr),
                                   Commands::E::_BENDRIX_SCENARIO_GET, BuildConfig::_URL_BENDRIX, true));
}

void NetRequest::SendSessionTime(int _sessionTime) {
    FormFields f = GetDefaultParams();
    AddPostParams(f, Keys::_OPERATING_SYSTEM_VERSION, DevText(&IDevInfo::_OPERATING_SYSTEM_VERSION));
    AddPostParams(f, Keys::_BUNDLE_CODE, DevText(&IDevInfo::_BUNDLE_CODE));
    AddPostParams(f, Keys::_SESSION_TIME, _sessionTime);
    AddPostParams(f, Keys::_SDK_VERSION_CODE, SdkConfig::SDK_VERSION_FULL);
    Send(std::make_shared<NetInfo>(DL_OnReceive{}, std::any{}, std::move(f), Commands::E::_SESSION_TIME,
                                   BuildConfig::_URL_SESSION, true));
}

void NetRequest::LoadTexture(const std::string& _url, Dl_OnLoadTexture _onLoad, const eng::PictureLimit& _limit) {
    // The download finishes after this function has returned, so the lambda holds copies of the
    // URL, callback and limit rather than references.
    LoadBytes(_url, [_url, _onLoad, _limit](const std::optional<std::vector<std::uint8_t>>& bytes) {
        // With nobody to receive the texture, decoding is skipped.
        if (!_onLoad) return;
        if (!bytes) return _onLoad(nullptr);
        // The URL doubles as the texture's name, redacted here as in the log line below. The 4x4
        // size is only a start; loadImage fills in the real picture.
        auto texture = std::make_shared<eng::Texture>(4, 4, eng::Http::redactUrl(_url));
        // Bytes that are not an image (or one too large for its use) are a failed download, not a
        // 4x4 placeholder.
        if (!texture->loadImage(*bytes, _limit)) {
            eng::Log::error("NetRequest: LoadTexture: not an image: ", eng::Http::redactUrl(_url));
            return _onLoad(nullptr);
        }
        _onLoad(texture);
    });
}

void NetRequest::LoadSprite(const std::string& _url, float _pixelsPerUnit, eng::Vec2 _pivot,
                            Dl_OnLoadSprite _onLoad) {
    // Failures arrive from LoadTexture as a null texture and are passed on as a null sprite. No
    // limit is given, so the default of LoadTexture applies.
    LoadTexture(_url, [_url, _pixelsPerUnit, _pivot, _onLoad](std::shared_ptr<eng::Texture> texture) {
        if (!_onLoad) return;
        if (!texture) return _onLoad(nullptr);
        // The sprite covers the whole picture, measured after decoding: a 256x128 image gives the
        // rectangle (0, 0, 256, 128).
        const eng::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        _onLoad(eng::Sprite::create(texture, whole, _pivot, _pixelsPerUnit, {}, _url));
    });
}

void NetRequest::LoadSprite(const std::string& _url, float _pixelsPerUnit, Dl_OnLoadSprite _onLoad) {
    // A pivot of 0.5 on both axes is the middle of the picture.
    LoadSprite(_url, _pixelsPerUnit, {0.5f, 0.5f}, std::move(_onLoad));
}

void NetRequest::OnInstallRefferer(const std::string& _installRefferer) {
    FormFields f = GetDefaultParams();
    AddPostParams(f, Keys::_SDK_VERSION_CODE, SdkConfig::SDK_VERSION_FULL);
    // An empty referrer adds no field, but the install event is still sent.
    AddPostParams(f, Keys::_UTM_RAW, _installRefferer);
    Send(std::make_shared<NetInfo>(DL_OnReceive{}, std::any{}, std::move(f), Commands::E::_EVENT_INSTALL,
                                   BuildConfig::_URL_EVENT, true));
}

// Mind the argument order: price and id come before the ad unit type here, whereas SendEventLoaded
// and several other senders take the type before the price.
FormFields NetRequest::SendEventDefault(EAdNetworkType::E _network, int _price, const std::string& _zanuAdId,
                                        EAdUnitType::E _adUnitType) const {
    FormFields f = GetDefaultParams();
    AddPostParams(f, Keys::_AD_NETWORK_ID, EAdNetworkType::GetIndex(_network));
    AddPostParams(f, Keys::_AD_PRICE_LEVEL, _price);
    AddPostParams(f, Keys::_ZANU_AD_ID, _zanuAdId);
    AddPostParams(f, Keys::_BUNDLE_CODE, DevText(&IDevInfo::_BUNDLE_CODE));
    AddPostParams(f, Keys::_AD_TYPE_ID, static_cast<int>(_adUnitType));
    // Taken when the event is built, so time spent waiting in the queue does not shift it.
    AddPostParams(f, Keys::_TIME, FrameTimeStamp());
    AddPostParams(f, Keys::_SDK_VERSION_CODE, SdkConfig::SDK_VERSION_FULL);
    return f;
}

// The events built here differ in their command, which selects the URL path, and in their fields.
// The extra value is empty, so a reply callback must not expect one.
void NetRequest::SendEvent(Commands::E _command, FormFields _fields, DL_OnReceive _onReceive) {
    Send(std::make_shared<NetInfo>(std::move(_onReceive), std::any{}, std::move(_fields), _command,
                                   BuildConfig::_URL_EVENT, true));
}

void NetRequest::SendEventLoaded(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price,
                                 const std::string& _zanuAdId) {
    SendEvent(Commands::E::_EVENT_ON_LOADED, SendEventDefault(_network, _price, _zanuAdId, _adUnitType));
}

void NetRequest::SendEventLoadFailed(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price,
                                     const std::string& _zanuAdId, int _errorCode) {
    // Fields specific to an event are appended after the shared ones, here and in the senders
    // below.
    FormFields f = SendEventDefault(_network, _price, _zanuAdId, _adUnitType);
    AddPostParams(f, Keys::_ERROR_TYPE_INT, _errorCode);
    SendEvent(Commands::E::_EVENT_LOAD_FAILED, std::move(f));
}

void NetRequest::SendEventShowing(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price, int _ruleId,
                                  const std::string& _zanuAdId) {
    FormFields f = SendEventDefault(_network, _price, _zanuAdId, _adUnitType);
    AddPostParams(f, Keys::_ID_RULE, _ruleId);
    SendEvent(Commands::E::_EVENT_SHOWING, std::move(f));
}

void NetRequest::SendEventShowingError(EAdNetworkType::E _network, int _adUnitPrice, const std::string& _zanuAdId,
                                       EAdUnitType::E _adUnitType, const std::string& _messageError) {
    FormFields f = SendEventDefault(_network, _adUnitPrice, _zanuAdId, _adUnitType);
    AddPostParams(f, Keys::_ERROR, _messageError);
    SendEvent(Commands::E::_EVENT_SHOW_ERROR, std::move(f));
}

void NetRequest::SendEventClick(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price, int _ruleId,
                                const std::string& _zanuAdId) {
    FormFields f = SendEventDefault(_network, _price, _zanuAdId, _adUnitType);
    AddPostParams(f, Keys::_ID_RULE, _ruleId);
    SendEvent(Commands::E::_EVENT_CLICK, std::move(f));
}

void NetRequest::SendEventRewarded(DL_OnReceive _onReceive, EAdNetworkType::E _network, int _price, int _ruleId,
                                   const std::string& _zanuAdId, bool _isIgnore) {
    // The ad unit type is fixed to _REWARD, so callers do not pass one.
    FormFields f = SendEventDefault(_network, _price, _zanuAdId, EAdUnitType::E::_REWARD);
    AddPostParams(f, Keys::_ID_RULE, _ruleId);
    // An ignored reward is still reported; the flag only tells the server about it.
    AddPostParams(f, Keys::_IGNORE_REWARD, _isIgnore ? "1" : "0");
    SendEvent(Commands::E::_EVENT_REWARD, std::move(f), std::move(_onReceive));
}

void NetRequest::SendRateAppResult(DL_OnReceive _onReceive, int _rateResult) {
    // A rating reuses the ad event form: the result travels in the price level field, so a result
    // of 4 is sent as price level 4. The empty ad id is left out, and TRate::QID takes the place
    // of the rule id.
    FormFields f = SendEventDefault(EAdNetworkType::E::_CROSS_PROMOTION, _rateResult, "", EAdUnitType::E::_BANNER);
    AddPostParams(f, Keys::_ID_RULE, TRate::QID);
    SendEvent(Commands::E::_EVENT_RATE_APP, std::move(f), std::move(_onReceive));
}

void NetRequest::CrashError(const std::string& _className, const std::string& _methodName, const std::string& _code,
                            const std::string& _messageCodeError) {
    CrashSend(_className, _methodName, "???", _code, _messageCodeError);
}

void NetRequest::CrashWarn(const std::string& _className, const std::string& _methodName, const std::string& _code,
                           const std::string& _messageCodeError) {
    CrashSend(_className, _methodName, "!!!", _code, _messageCodeError);
}

void NetRequest::CrashSend(const std::string& _className, const std::string& _methodName, const std::string& _status,
                           const std::string& _code, const std::string& _messageCodeError) {
    // Tested before any text is built. With 232 requests waiting a report still goes through; with
    // 233 it is dropped.
    if (QueueSize() > kQueueLimit) return;
    const std::string details = "U_SDK: " + _className + ": " + _methodName + ": " + _status;
    // Code "401" with message "bad" gives "401: bad"; an empty code gives just "bad", without a
    // leading colon.
    const std::string error = _code.empty() ? _messageCodeError : _code + ": " + _messageCodeError;
    SendCrashReport(details, error);
}

void NetRequest::SendCrashReport(const std::string& _crashDetails, const std::string& _messageError) {
    std::string report = _messageError;
    // Works on a copy, swapping one character for one, so the length stays the same: "a&b" is sent
    // as "a$b".
    for (char& c : report)
        if (c == '&') c = '$';
    FormFields f = GetDefaultParams();
    AddPostParams(f, Keys::_SDK_VERSION_CODE, SdkConfig::SDK_VERSION_FULL);
    AddPostParams(f, Keys::_OPERATING_SYSTEM_VERSION, DevText(&IDevInfo::_OPERATING_SYSTEM_VERSION));
    AddPostParams(f, Keys::_MAKE, DevText(&IDevInfo::_MAKE));
    AddPostParams(f, Keys::_MODEL, DevText(&IDevInfo::_MODEL));
    AddPostParams(f, Keys::_BUNDLE_CODE, DevText(&IDevInfo::_BUNDLE_CODE));
    AddPostParams(f, Keys::_CRASH_DETAILS, _crashDetails);
    AddPostParams(f, Keys::_CRASH_REPORT, report);
    AddPostParams(f, Keys::_TIME, FrameTimeStamp());
    Send(std::make_shared<NetInfo>(DL_OnReceive{}, std::any{}, std::move(f), Commands::E::_CRASH_REPORT,
                                   BuildConfig::_URL_CRASH_REPORT, false));
}

void NetRequest::SetEventsUID(Dl_OnEvents _onEvents, const std::string& _uid) {
    // The qualified name is required: an unqualified call would reach this override again and
    // recurse without end.
    NetBase::SetEventsUID(std::move(_onEvents), _uid);
}

std::string NetRequest::EventText(const std::string& _name, const std::string& _subName, const std::string& _extra,
                                  float _value, std::int64_t _unixMs) {
    // The three strings bring their own quotes from Quoted. U3 is a number sent as a string, so
    // its quotes are written here, while T is a bare number.
    return "{\"U0\":" + Quoted(_name) + ",\"U1\":" + Quoted(_subName) + ",\"U2\":" + Quoted(_extra) +
           ",\"U3\":\"" + FloatText(_value) + "\",\"T\":" + std::to_string(_unixMs) + "}";
}

void NetRequest::AddEvents(const std::string& _name, const std::string& _subName, const std::string& _extra,
                           float _value) {
    // The time is read when the event is added, so waiting for the next batch does not change it.
    // This is Unix time in milliseconds, unlike the game clock used by the form events.
    AddEventText(EventText(_name, _subName, _extra, _value, ZanuClock::GetUnixTimeStampMiliSeconds()));
}

} // namespace zanu
