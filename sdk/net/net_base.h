#pragma once
// The SDK's HTTP layer. Form posts to the services run as routines on the SDK
// root object, on the main thread. Scenario, install, rate and reward
// requests run at once and independently; the session time runs at once and
// is remembered; every other request (ad events, crash reports) waits in one
// ordered in-memory queue that retries its head every 8.9 s until the server
// takes it. Scenario replies are gzip; a failed init falls back to the static
// reserve. The free-form events go out in batches every 5.5 s.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "sdk/net/net_info.h"

namespace eng {
class IHttp;
struct HttpRequest;
}

namespace zanu {

using Dl_OnEvents = std::function<void(bool _isActive)>;
/// The downloaded bytes, or nothing on failure.
using Dl_OnLoadBytes = std::function<void(const std::optional<std::vector<std::uint8_t>>& _bytes)>;

class NetBase {
public:
    /// More than this many queued requests: further ones are dropped.
    static constexpr std::size_t kQueueLimit = 232;
    static constexpr float kRetrySeconds = 8.9f;
    static constexpr float kEventsPeriodSeconds = 5.5f;

    /// `http` must outlive this object.
    explicit NetBase(eng::IHttp& http);
    virtual ~NetBase();
    NetBase(const NetBase&) = delete;
    NetBase& operator=(const NetBase&) = delete;

    /// "?id=<account>&token=<token>" once Init ran, "" before.
    static const std::string& _AUTH_TOKEN();

    /// `root` runs every routine of the transport (the SDK root object).
    void Init(eng::Component& root, const std::string& _authToken);
    void Send(std::shared_ptr<NetInfo> _netInfo);
    /// "Bundle", "GAID", "GaidType", "OSint" from the device information.
    FormFields GetDefaultParams() const;
    static void AddPostParams(FormFields& _list, const std::string& _key, const std::string& _value);
    static void AddPostParams(FormFields& _list, const std::string& _key, long long _value);

    /// Plain GET of an image (no extra header); the bytes, or nothing on failure
    /// (also for a URL that is not http or https, or a body over the image cap).
    void LoadBytes(const std::string& _url, Dl_OnLoadBytes _onLoad);

    /// Starts the free-form events stream once; `onEvents(true)` when it starts.
    virtual void SetEventsUID(Dl_OnEvents _onEvents, const std::string& _uid);
    /// Appends one event text (already built) to the stream's list.
    void AddEventText(std::string _eventText);

    std::size_t QueueSize() const { return ml_netOthers.size(); }
    bool IsSessionTimeRunning() const { return static_cast<bool>(m_sessionTimeRunning); }
    const std::deque<std::string>& EventTexts() const { return ml_events; }
    bool IsEventsRunning() const { return m_eventsRoutine.valid(); }
    const std::string& EventsUrl() const { return m_urlRequestEvents; }

    /// The game clock of this frame, in microseconds (as decimal text).
    static std::string FrameTimeStamp();

protected:
    /// Called when the install event was accepted.
    virtual void OnInstallAccepted() {}
    /// The store type text and account id (escaped for a path) of the reserve URL.
    virtual std::string ReserveStoreType() const = 0;
    virtual std::string ReserveAccountId() const = 0;

private:
    struct Post;
    /// Sends the request; the Post receives its answer (and cancels it when dropped first).
    std::shared_ptr<Post> Start(eng::HttpRequest _request);
    eng::Routine IESend(std::shared_ptr<NetInfo> _netInfo, bool _isDelay);
    eng::Routine IEGet(std::string _url, Dl_OnLoadBytes _onLoad);
    eng::Routine IEEvents();
    void StartSend(std::shared_ptr<NetInfo> _netInfo, bool _isDelay);
    void SendFinish(const std::shared_ptr<NetInfo>& _netInfo, bool _isSuccess, const std::string& _text);
    void IsNextOthers(bool _isDelay);
    void OnReceiveSendEvents(const std::string& _text, bool _isSuccess);
    bool IsQueued(Commands::E _command) const;

    eng::IHttp& m_http;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    eng::Component* m_root = nullptr;
    std::shared_ptr<NetInfo> m_sessionTimeRunning;
    std::deque<std::shared_ptr<NetInfo>> ml_netOthers;
    std::shared_ptr<NetInfo> m_othersRunning;
    std::string m_uID = "0";
    std::string m_urlRequestEvents;
    std::deque<std::string> ml_events;
    eng::RoutineHandle m_eventsRoutine;
    bool m_isSendAndWait = false;
};

} // namespace zanu
