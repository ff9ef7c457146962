/*
 * Opens URLs through an external launcher and passes focus and pause changes on to subscribers.
 * openUrl checks each URL with isAllowedUrl, then refuses it, merely records it in test mode, or
 * spawns the launcher; in each case the outcome is appended to opened_. Launcher pids gather in
 * launchers_ and are collected without blocking at the next openUrl or on destruction. Focus and
 * pause listeners share one list and one id counter, and a flag tells them apart.
 */
#include "engine/platform/application.h"

#include "engine/core/log.h"
#include "engine/platform/http.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

extern char** environ;

namespace eng {
namespace {

Application* g_current = nullptr;

constexpr std::array<std::string_view, 6> kAllowedSchemes = {"http", "https", "market", "itms-apps", "amzn",
                                                             "appmarket"};

} // namespace

Application::Application() = default;

Application::~Application() { reapLaunchers(); }

Application& Application::current() {
    if (g_current) return *g_current;
    static Application fallback;
    return fallback;
}

// Keeps the pointer without owning it: pass null before the object dies, or current() would return
// a dangling reference.
void Application::setCurrent(Application* application) { g_current = application; }

bool Application::isAllowedUrl(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end()) return false;
    // Web links need a host.
    if (scheme == "http" || scheme == "https")
        return url.substr(colon).starts_with("://") && url.size() > colon + 3 && url[colon + 3] != '/';
    return url.size() > colon + 1;
}

bool Application::openUrl(std::string_view url) {
    reapLaunchers();
    OpenedUrl record{std::string(url), isAllowedUrl(url), false};
    std::string logUrl = Http::redactUrl(url);
    if (!record.allowed) {
        Log::warning("Application: refused to open '", logUrl, "'");
        opened_.push_back(std::move(record));
        return false;
    }
    if (testMode_) {
        Log::info("Application: open ", logUrl, " (test mode, not launched)");
        opened_.push_back(std::move(record));
        return true;
    }
    // argv points into this copy and into record.url, so record must not be moved into opened_
    // until the spawn call has returned.
    std::string program = launcher_;
    std::array<char*, 3> argv = {program.data(), record.url.data(), nullptr};
    pid_t child = 0;
    // The launcher gets stdin, stdout and stderr only: not the game's sockets, pipes or open files,
    // whoever opened them and however.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (error == 0) error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::error("Application: cannot start ", program, ": ", std::strerror(error));
    } else {
        record.launched = true;
        launchers_.push_back(child);
        Log::info("Application: open ", logUrl);
    }
    bool launched = record.launched;
    opened_.push_back(std::move(record));
    return launched;
}

void Application::reapLaunchers() {
    // Launchers return quickly; collect the finished ones so none stays a zombie.
    std::erase_if(launchers_, [](pid_t child) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs, so its pid is kept for a later pass; its own
        // pid (just collected) or -1 (nothing to wait for) drops it.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

Application::ListenerId Application::addFocusListener(Listener listener) {
    subscriptions_.push_back({nextListener_, true, std::move(listener)});
    return nextListener_++;
}

Application::ListenerId Application::addPauseListener(Listener listener) {
    subscriptions_.push_back({nextListener_, false, std::move(listener)});
    return nextListener_++;
}

void Application::removeListener(ListenerId id) {
    std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

void Application::notifyFocus(bool hasFocus) {
    // The state is stored before the listeners run, so one that asks hasFocus() already sees the
    // new value.
    hasFocus_ = hasFocus;
    notify(true, hasFocus);
}

void Application::notifyPause(bool paused) {
    paused_ = paused;
    notify(false, paused);
}

void Application::notify(bool focus, bool value) {
    // Walk a copy so a listener may subscribe or unsubscribe while being called;
    // one removed during this pass is skipped.
    std::vector<ListenerId> ids;
    for (const auto& s : subscriptions_)
        if (s.focus == focus) ids.push_back(s.id);
    // Looking each id up again finds removals; a listener added during the pass is not in ids and
    // first hears the next change.
    for (ListenerId id : ids) {
        auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                               [id](const Subscription& s) { return s.id == id; });
        if (it == subscriptions_.end() || !it->listener) continue;
        Listener listener = it->listener; // the vector may change during the call
        listener(value);
    }
}

} // namespace eng
