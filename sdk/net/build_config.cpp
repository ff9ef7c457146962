#include "sdk/net/build_config.h"

namespace zanu {

namespace {
constexpr const char* kLocal = "http://127.0.0.1:8917";
}

std::string BuildConfig::_URL_BENDRIX = kLocal;
std::string BuildConfig::_URL_SESSION = kLocal;
std::string BuildConfig::_URL_EVENT = kLocal;
std::string BuildConfig::_URL_CRASH_REPORT = kLocal;
std::string BuildConfig::_URL_EVENTS = std::string(kLocal) + "/evNN";
std::string BuildConfig::_URL_RESERVE = kLocal;

void BuildConfig::SetAllHosts(const std::string& baseUrl) {
    _URL_BENDRIX = _URL_SESSION = _URL_EVENT = _URL_CRASH_REPORT = _URL_RESERVE = baseUrl;
    _URL_EVENTS = baseUrl + "/evNN";
}

} // namespace zanu
