/*
 * Answers the SDK's named calls on the desktop and sends results back through the proxy from a
 * worker thread. Call logs the request, then typically posts a job that invokes the matching
 * callback; the banner height is returned directly instead. OnWindowSize and ReportCrash feed the
 * same worker from the program's side. m_mutex guards the log, the quit flag, the last orientation
 * and the settings that have setters.
 */
#include "plugins/zanu/zanu_plugin_vari_dar.h"

#include <sys/utsname.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "plugins/zanu/desktop_ad_view.h"

namespace zanu {
namespace {
// Formats a call for the log: the arguments 3, true and null give Method(3,true,null). Null needs
// its own branch because std::monostate cannot be streamed.
std::string Describe(const std::string& method, const eng::DeviceArgs& args) {
    std::ostringstream out;
    out << method << "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out << ",";
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) out << "null";
                else if constexpr (std::is_same_v<T, bool>) out << (v ? "true" : "false");
                else out << v;
            },
            args[i]);
    }
    out << ")";
    return out.str();
}

// Accepts the form NewId makes; an upper-case digit or a trailing carriage return makes a stored
// id invalid.
bool ValidId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewId() {
    std::random_device device;
    std::mt19937_64 gen((static_cast<std::uint64_t>(device()) << 32) ^ device());
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[gen() & 15u];
    return id;
}
} // namespace

ZanuPluginVariDar::ZanuPluginVariDar(std::shared_ptr<eng::IDeviceProxy> _proxy, ZanuPluginSettings _settings,
                                     bool _isTesting, int _contentRating)
    : m_proxy(std::move(_proxy)), m_settings(std::move(_settings)), m_isTesting(_isTesting),
      m_contentRating(_contentRating) {}

// Jobs hold a bare this, so the worker must be finished before the members they use go away.
ZanuPluginVariDar::~ZanuPluginVariDar() { m_worker.Stop(); }

// Takes m_mutex itself, so callers must have released it. Once AppQuit has set the flag new jobs
// are dropped, while those already queued may still run.
void ZanuPluginVariDar::Post(std::function<void()> _job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_quit) return;
    }
    m_worker.Post(std::move(_job));
}

eng::DeviceValue ZanuPluginVariDar::Call(const std::string& _method, const eng::DeviceArgs& _args) {
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(Describe(_method, _args));
        if (m_log.size() > kCallLogLength) m_log.pop_front();
    }
    if (_method == "GetClientID") {
        // The id is looked up on the worker because that may read and write a file.
        Post([this] {
            const std::string id = LoadOrCreateClientId(m_settings.clientIdFile);
            m_proxy->Invoke("OnGetClientID", {m_settings.clientType, id, SystemVersion(), m_settings.bundleCode});
        });
    } else if (_method == "GetInstallRefferer") {
        // Copied under the lock, as SetInstallReferrer may change the setting before the job runs.
        std::string referrer;
        {
            std::lock_guard lock(m_mutex);
            referrer = m_settings.installReferrer;
        }
        Post([this, referrer] { m_proxy->Invoke("OnGetInstallRefferer", {referrer}); });
    } else if (_method == "ChangeOrientation") {
        const int code = eng::DeviceInt(_args, 0);
        // The requested code is echoed back without touching m_lastOrientation, which follows the
        // window's shape.
        Post([this, code] { m_proxy->Invoke("OnChangeOrientation", {code}); });
    } else if (_method == "AddNetworkInit") {
        // The simulated networks need no start-up work.
    } else if (_method == "BannerGetHeight") {
        std::lock_guard lock(m_mutex);
        // Zero counts as a set height; a negative value selects the slot computed from the screen,
        // 108 pixels for a height of 1080.
        if (m_settings.bannerHeightPixels >= 0) return m_settings.bannerHeightPixels;
        return DesktopAdView::BannerSlotPixels(eng::Device::instance().screenHeight());
    } else if (_method == "AppQuit") {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    } else {
        eng::Log::error("ZanuPluginVariDar: unknown call ", _method);
    }
    return std::monostate{};
}

void ZanuPluginVariDar::OnWindowSize(int _width, int _height) {
    if (_width <= 0 || _height <= 0) return;
    const int code = _width > _height ? 3 : 1; // landscape left, portrait
    {
        std::lock_guard lock(m_mutex);
        if (code == m_lastOrientation) return;
        // Zero means no size has been seen yet: a first 1280x720 stores 3 silently, and a later
        // 720x1280 stores 1 and is reported.
        const bool first = m_lastOrientation == 0;
        m_lastOrientation = code;
        if (first) return; // the starting shape is not a turn
    }
    Post([this, code] { m_proxy->Invoke("OnChangeOrientation", {code}); });
}

void ZanuPluginVariDar::ReportCrash(const std::string& _details, const std::string& _message) {
    Post([this, _details, _message] { m_proxy->Invoke("OnCrashReport", {_details, _message}); });
}

void ZanuPluginVariDar::SetInstallReferrer(const std::string& _referrer) {
    std::lock_guard lock(m_mutex);
    m_settings.installReferrer = _referrer;
}

void ZanuPluginVariDar::SetBannerHeightPixels(float _pixels) {
    std::lock_guard lock(m_mutex);
    m_settings.bannerHeightPixels = _pixels;
}

std::vector<std::string> ZanuPluginVariDar::CallLog() const {
    std::lock_guard lock(m_mutex);
    return {m_log.begin(), m_log.end()};
}

bool ZanuPluginVariDar::_quit() const {
    std::lock_guard lock(m_mutex);
    return m_quit;
}

std::string ZanuPluginVariDar::SystemVersion() const {
    if (!m_settings.osVersion.empty()) return m_settings.osVersion;
    utsname name{};
    if (uname(&name) != 0) return "unknown";
    return std::string(name.sysname) + " " + name.release;
}

std::string ZanuPluginVariDar::LoadOrCreateClientId(const std::filesystem::path& _file) {
    // Static, so plug-in objects without a file share one id for the life of the process.
    static std::mutex memoryMutex;
    static std::string memoryId;
    if (_file.empty()) {
        std::lock_guard lock(memoryMutex);
        if (memoryId.empty()) memoryId = NewId();
        return memoryId;
    }
    {
        std::ifstream in(_file);
        std::string id;
        // Just the first line is looked at; if it is missing or invalid, a new id replaces the
        // file's content.
        if (in && std::getline(in, id) && ValidId(id)) return id;
    }
    const std::string id = NewId();
    std::error_code ec;
    // The error code is ignored here, since a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::string error;
    if (!eng::writeFileAtomically(_file, id + "\n", error))
        eng::Log::error("ZanuPluginVariDar: cannot keep the client id: ", error);
    // An id that could not be saved is still returned, but the next call will make a different
    // one.
    return id;
}

} // namespace zanu
