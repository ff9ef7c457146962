#pragma once
// Application-level services: opening a URL in the browser or a store app,
// the quit request, and focus / pause events.
//
// openUrl() accepts only http, https and the store schemes (market, itms-apps,
// amzn, appmarket), with no control characters; the URL goes to the launcher
// (xdg-open by default) as one argument through posix_spawn, never through a
// shell, and with no descriptor of the game's but stdin, stdout and stderr. Every call is recorded with its outcome, and in test mode nothing is
// launched at all. The app loop calls notifyFocus / notifyPause; listeners
// subscribe and may unsubscribe from inside a callback. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace eng {

class Application {
public:
    struct OpenedUrl {
        std::string url;
        bool allowed = false;  ///< passed the scheme check
        bool launched = false; ///< a launcher process was started
    };
    using Listener = std::function<void(bool)>;
    using ListenerId = int;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The program's instance (set by the app; until then a built-in one).
    static Application& current();
    static void setCurrent(Application* application);

    static bool isAllowedUrl(std::string_view url);
    /// True when the URL was allowed and (outside test mode) its launcher started.
    bool openUrl(std::string_view url);
    const std::vector<OpenedUrl>& openedUrls() const { return opened_; }
    void setTestMode(bool recordOnly) { testMode_ = recordOnly; }
    bool testMode() const { return testMode_; }
    /// The program run with the URL as its only argument (looked up in PATH).
    void setLauncher(std::string program) { launcher_ = std::move(program); }

    /// Keep the display from dimming or sleeping while the program runs.
    void setKeepScreenOn(bool on) { keepScreenOn_ = on; }
    bool keepScreenOn() const { return keepScreenOn_; }
    /// Frames per second the loop paces itself to (0: as fast as the display allows).
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    ListenerId addFocusListener(Listener listener);
    ListenerId addPauseListener(Listener listener);
    void removeListener(ListenerId id);
    void notifyFocus(bool hasFocus);
    void notifyPause(bool paused);
    bool hasFocus() const { return hasFocus_; }
    bool paused() const { return paused_; }

private:
    struct Subscription {
        ListenerId id;
        bool focus; // false: a pause listener
        Listener listener;
    };
    void notify(bool focus, bool value);
    void reapLaunchers();

    std::vector<OpenedUrl> opened_;
    std::vector<pid_t> launchers_;
    std::string launcher_ = "xdg-open";
    bool testMode_ = false;
    bool quitRequested_ = false;
    bool keepScreenOn_ = false;
    int targetFrameRate_ = 0;
    bool hasFocus_ = true;
    bool paused_ = false;
    ListenerId nextListener_ = 1;
    std::vector<Subscription> subscriptions_;
};

} // namespace eng
