#include "sdk/net/net_base.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "engine/platform/gzip.h"
#include "engine/platform/http.h"
#include "sdk/core/dev_info.h"
#include "sdk/net/build_config.h"
#include "sdk/net/i_crash_report.h"
#include "sdk/net/keys.h"
#include "sdk/net/request_limits.h"
#include "sdk/net/t_events.h"

namespace zanu {
namespace {
// Static because NetInfo reads it through _AUTH_TOKEN() while building its URL. A NetInfo made
// before Init therefore keeps a URL without the suffix.
std::string g_authToken;

// Controls both the Accept-Encoding header and the unpacking in IESend. Replies of these commands
// are unpacked without a look at the response headers, so a body that does not unpack fails the
// request.
bool UsesGzip(Commands::E c) {
    return c == Commands::E::_BENDRIX_INIT || c == Commands::E::_BENDRIX_SCENARIO_GET ||
           c == Commands::E::_BENDRIX_RESERVE;
}

void ApplyLimits(eng::HttpRequest& request, const RequestLimits& limits) {
    request.connectTimeoutSeconds = limits.connectSeconds;
    request.totalTimeoutSeconds = limits.totalSeconds;
    request.maxBodyBytes = limits.maxBodyBytes;
}
} // namespace

/// One HTTP request in flight. When its routine ends early (stopped, or its
/// object destroyed) the request is cancelled, so it never calls back into
/// a transport that is gone.
struct NetBase::Post {
    eng::IHttp* http = nullptr;
    // Tracks NetBase::m_alive: once the transport is destroyed, lock() gives null and ~Post leaves
    // http untouched.
    std::weak_ptr<bool> alive;
    eng::HttpRequestId id = 0;
    bool done = false;
    eng::HttpResponse response;

    ~Post() {
        if (!done && id != 0 && alive.lock()) http->cancel(id);
    }
};

NetBase::NetBase(eng::IHttp& http) : m_http(http) {}

NetBase::~NetBase() = default;

const std::string& NetBase::_AUTH_TOKEN() { return g_authToken; }

void NetBase::Init(eng::Component& root, const std::string& _authToken) {
    m_root = &root;
    g_authToken = _authToken;
}

FormFields NetBase::GetDefaultParams() const {
    FormFields list;
    if (const IDevInfo* d = DevInfo::_this()) {
        AddPostParams(list, Keys::_PACKAGE_NAME, d->_PACKAGE_NAME());
        AddPostParams(list, Keys::_CLIENT_ID, d->_CLIENT_ID());
        AddPostParams(list, Keys::_CLIENT_TYPE, d->_CLIENT_TYPE());
        AddPostParams(list, Keys::_STORE_TYPE, d->_STORE_TYPE());
    }
    return list;
}

// An empty value leaves the whole field out. The list keeps insertion order, and a repeated key
// adds a second entry instead of replacing the first.
void NetBase::AddPostParams(FormFields& _list, const std::string& _key, const std::string& _value) {
    if (_value.empty()) return;
    _list.emplace_back(_key, _value);
}

void NetBase::AddPostParams(FormFields& _list, const std::string& _key, long long _value) {
    _list.emplace_back(_key, std::to_string(_value));
}

// The cast drops the fraction, so the text has no decimals. A float has 24 bits of precision, so
// the steps grow with the clock: at 100 s the result is 100000000 and neighbouring values lie 8
// microseconds apart.
std::string NetBase::FrameTimeStamp() {
    // Single precision on purpose: the services expect the value as the game clock gives it.
    const float micro = eng::Time::current().time * 1000000.0f;
    return std::to_string(static_cast<std::int64_t>(micro));
}

// A command not listed here is queued. The list must agree with SendFinish: a command sent at once
// but without a case of its own there would fall into the queue's retry code.
bool NetBase::IsQueued(Commands::E c) const {
    switch (c) {
    case Commands::E::_BENDRIX_INIT:
    case Commands::E::_BENDRIX_SCENARIO_GET:
    case Commands::E::_BENDRIX_RESERVE:
    case Commands::E::_EVENT_INSTALL:
    case Commands::E::_EVENT_RATE_APP:
    case Commands::E::_EVENT_REWARD:
    case Commands::E::_SESSION_TIME:
    case Commands::E::_EVENTS: return false;
    default: return true;
    }
}

void NetBase::Send(std::shared_ptr<NetInfo> _netInfo) {
    if (!_netInfo) return;
    const Commands::E c = _netInfo->me_netCommand;
    if (!IsQueued(c)) {
        // Remembered so that the queue is not started while this request is in flight.
        if (c == Commands::E::_SESSION_TIME) m_sessionTimeRunning = _netInfo;
        StartSend(std::move(_netInfo), false);
        return;
    }
    // The test is "greater than", so with a limit of 232 the 233rd request is still taken and the
    // next one is dropped.
    if (ml_netOthers.size() > kQueueLimit) return; // full: dropped without notice
    ml_netOthers.push_back(std::move(_netInfo));
    if (!m_othersRunning && !m_sessionTimeRunning) IsNextOthers(false);
}

void NetBase::StartSend(std::shared_ptr<NetInfo> _netInfo, bool _isDelay) {
    if (!m_root) {
        eng::Log::error("NetBase: Send before Init: ", Commands::GetName(_netInfo->me_netCommand));
        return;
    }
    m_root->startRoutine(IESend(std::move(_netInfo), _isDelay));
}

// The head stays in ml_netOthers while in flight, so QueueSize counts it; SendFinish removes it
// after success. m_othersRunning keeps a second queued request from starting beside it.
void NetBase::IsNextOthers(bool _isDelay) {
    if (ml_netOthers.empty() || m_othersRunning) return;
    m_othersRunning = ml_netOthers.front();
    StartSend(m_othersRunning, _isDelay);
}

eng::Routine NetBase::IESend(std::shared_ptr<NetInfo> _netInfo, bool _isDelay) {
    if (_isDelay) co_await eng::seconds(kRetrySeconds);

    const Commands::E command = _netInfo->me_netCommand;
    const bool gzip = UsesGzip(command);
    eng::HttpRequest request = command == Commands::E::_BENDRIX_RESERVE
                                   ? eng::HttpRequest::get(_netInfo->m_urlRequest)
                                   : eng::HttpRequest::postForm(_netInfo->m_urlRequest);
    if (command != Commands::E::_BENDRIX_RESERVE)
        for (const auto& [key, value] : _netInfo->ml_postParams) request.addField(key, value);
    if (gzip) request.addHeader("Accept-Encoding", "gzip");
    const RequestLimits limits = RequestLimits::For(command);
    ApplyLimits(request, limits);

    auto post = Start(std::move(request));
    // The predicate is built before the co_await: a lambda made inside the
    // awaited expression loses its capture with GCC 12.
    std::function<bool()> isDone = [post] { return post->done; };
    co_await eng::until(isDone);

    // Moved out, not referred to: reference locals across a suspension are not safe with every compiler.
    const eng::HttpResponse r = std::move(post->response);
    bool success = r.ok;
    std::string text;
    // Where the platform unpacks replies itself (the browser), a gzip reply arrives as text.
    if (success && gzip && !m_http.unpacksContentEncoding()) {
        const eng::GzipResult unpacked = eng::Gzip::decompress(r.body, limits.maxUnpackedBytes);
        if (unpacked.ok) {
            text.assign(unpacked.bytes.begin(), unpacked.bytes.end());
        } else {
            // A reply that claims gzip but does not unpack is a failed request,
            // so the init still takes the reserve and callers still hear back.
            eng::Log::error("NetBase: reply of ", eng::Http::redactUrl(_netInfo->m_urlRequest),
                            " is not a gzip stream: ", unpacked.error);
            success = false;
        }
    } else if (success) {
        text = r.bodyText();
    }
    if (!success)
        eng::Log::warning("NetBase: ", Commands::GetName(command), " failed: ",
                          eng::Http::redactUrl(_netInfo->m_urlRequest), " status ", r.status, " ", r.error);
    SendFinish(_netInfo, success, success ? text : std::string());
}

void NetBase::SendFinish(const std::shared_ptr<NetInfo>& _netInfo, bool _isSuccess, const std::string& _text) {
    switch (_netInfo->me_netCommand) {
    case Commands::E::_BENDRIX_INIT:
        // An empty text counts as a failure too. SetReserve changes the command, so the second
        // answer lands in the _BENDRIX_RESERVE case and goes to the callback even if it failed:
        // one fallback, no loop.
        if (!_isSuccess || _text.empty()) {
            _netInfo->SetReserve(ReserveStoreType(), ReserveAccountId());
            StartSend(_netInfo, false);
            return;
        }
        [[fallthrough]];
    case Commands::E::_BENDRIX_SCENARIO_GET:
    case Commands::E::_BENDRIX_RESERVE:
    case Commands::E::_EVENT_RATE_APP:
    case Commands::E::_EVENT_REWARD:
        if (_netInfo->mDL_onReceive) _netInfo->mDL_onReceive(_text, _netInfo->m_objectExtra);
        return;
    case Commands::E::_SESSION_TIME:
        // If a newer session time has taken the slot, the older one must not clear it.
        if (m_sessionTimeRunning == _netInfo) m_sessionTimeRunning.reset();
        if (_isSuccess) IsNextOthers(false);
        return;
    case Commands::E::_EVENT_INSTALL:
        if (_isSuccess) OnInstallAccepted();
        return;
    case Commands::E::_EVENTS:
        // The success flag takes the place of m_objectExtra. IEEvents reads it with an any_cast to
        // bool, so the type must stay bool.
        if (_netInfo->mDL_onReceive) _netInfo->mDL_onReceive(_text, std::any(_isSuccess));
        return;
    default: break;
    }
    // A queued request: the head retries until accepted and blocks the rest.
    if (m_othersRunning == _netInfo) m_othersRunning.reset();
    // The request is still at the front of ml_netOthers. Taking the running slot again holds later
    // requests back during the wait and the next try; the number of tries has no limit.
    if (!_isSuccess) {
        m_othersRunning = _netInfo;
        StartSend(_netInfo, true);
        return;
    }
    if (!ml_netOthers.empty() && ml_netOthers.front() == _netInfo) ml_netOthers.pop_front();
    IsNextOthers(false);
}

void NetBase::LoadBytes(const std::string& _url, Dl_OnLoadBytes _onLoad) {
    if (!m_root) {
        if (_onLoad) _onLoad(std::nullopt);
        return;
    }
    m_root->startRoutine(IEGet(_url, std::move(_onLoad)));
}

eng::Routine NetBase::IEGet(std::string _url, Dl_OnLoadBytes _onLoad) {
    eng::HttpRequest request = eng::HttpRequest::get(_url);
    ApplyLimits(request, RequestLimits::Image());
    auto post = Start(std::move(request));
    std::function<bool()> isDone = [post] { return post->done; };
    co_await eng::until(isDone);
    if (!_onLoad) co_return;
    if (post->response.ok) _onLoad(std::move(post->response.body));
    else _onLoad(std::nullopt);
}

// The reply callback holds only a weak pointer. With a shared one, the pending request would keep
// its own Post alive, and stopping the routine would no longer cancel it.
std::shared_ptr<NetBase::Post> NetBase::Start(eng::HttpRequest _request) {
    auto post = std::make_shared<Post>();
    post->http = &m_http;
    post->alive = m_alive;
    std::weak_ptr<Post> weakPost = post;
    post->id = m_http.send(std::move(_request), [weakPost](eng::HttpResponse&& r) {
        if (auto p = weakPost.lock()) {
            p->response = std::move(r);
            p->done = true;
        }
    });
    return post;
}

void NetBase::SetEventsUID(Dl_OnEvents _onEvents, const std::string& _uid) {
    // While the stream runs, a further call changes nothing: the first uid stays and _onEvents is
    // not called.
    if (m_root && m_eventsRoutine.valid() && m_root->isRoutineRunning(m_eventsRoutine)) return;
    if (!m_root) {
        eng::Log::error("NetBase: SetEventsUID before Init");
        return;
    }
    m_uID = _uid.empty() ? "0" : _uid;
    std::string host = BuildConfig::_URL_EVENTS;
    const auto nn = host.find("NN");
    // Picks one of two hosts for the whole stream: "NN" becomes "01" or "02". A host without "NN"
    // is used as it is.
    if (nn != std::string::npos) {
        const int shard = eng::World::current().random().rangeInclusive(1, 2);
        host.replace(nn, 2, "0" + std::to_string(shard));
    }
    m_urlRequestEvents = host + "/api" + Commands::GetValue(Commands::E::_EVENTS);
    m_eventsRoutine = m_root->startRoutine(IEEvents());
    if (_onEvents) _onEvents(true);
}

void NetBase::AddEventText(std::string _eventText) { ml_events.push_back(std::move(_eventText)); }

// One batch at a time: the list is looked at after one frame and then once per period. Events stay
// in ml_events until the server reports them accepted, so a failed batch goes out again with
// whatever was added since.
eng::Routine NetBase::IEEvents() {
    co_await eng::nextFrame();
    while (true) {
        if (!ml_events.empty() && !m_isSendAndWait) {
            FormFields fields = GetDefaultParams();
            if (const IDevInfo* d = DevInfo::_this()) AddPostParams(fields, Keys::_BUNDLE_CODE, d->_BUNDLE_CODE());
            AddPostParams(fields, Keys::_UID, m_uID);
            // The texts are joined unescaped into a JSON array, {A} and {B} giving [{A},{B}], so
            // each must already be valid JSON.
            std::string data = "[";
            for (std::size_t i = 0; i < ml_events.size(); ++i) {
                if (i) data += ",";
                data += ml_events[i];
            }
            data += "]";
            AddPostParams(fields, Keys::_DATA, data);
            auto info = std::make_shared<NetInfo>(
                [this](const std::string& text, const std::any& extra) {
                    const bool* ok = std::any_cast<bool>(&extra);
                    OnReceiveSendEvents(text, ok && *ok);
                },
                std::move(fields), m_urlRequestEvents);
            m_isSendAndWait = true;
            Send(std::move(info));
        }
        co_await eng::seconds(kEventsPeriodSeconds);
    }
}

void NetBase::OnReceiveSendEvents(const std::string& _text, bool _isSuccess) {
    if (_isSuccess) {
        const int accepted = TEvents::Parse(_text);
        // The count comes from the server, so it is checked before it is used as an erase range.
        if (accepted < 0 || static_cast<std::size_t>(accepted) > ml_events.size()) {
            CrashReport::Error("NetBase", "OnReceiveSendEvents", "402",
                               "cannot remove " + std::to_string(accepted) + " of " +
                                   std::to_string(ml_events.size()) + " events");
        } else {
            // Events added during the request sit at the back and survive: with 3 sent, 2 added
            // since and 3 accepted, the 2 new ones remain.
            ml_events.erase(ml_events.begin(), ml_events.begin() + accepted);
        }
    }
    // Cleared after failures and bad counts as well; otherwise IEEvents would not send again.
    m_isSendAndWait = false;
}

} // namespace zanu
