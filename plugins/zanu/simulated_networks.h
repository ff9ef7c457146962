#pragma once
// How the desktop plug-in's simulated outside ad networks (3 to 8) behave:
// per network the share of loads that fill, the latency of a load and the
// failure codes a load that does not fill reports (taken in turn); for every
// network the seconds before a full-screen ad's close button appears (at most
// 5) and the seconds a rewarded ad must be watched for its reward.
//
// JSON form (every key optional; unknown keys are ignored):
//   {"seed": 1, "closeDelaySeconds": 3, "rewardSeconds": 5,
//    "default":  {"fill": 1.0, "latencyMs": 300, "failureCodes": [3]},
//    "networks": {"3": {"fill": 0.5, "latencyMs": 800, "failureCodes": [3, 2, 0]}}}
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zanu {

struct SimulatedNetwork {
    double fill = 1.0;
    int latencyMs = 300;
    std::vector<int> failureCodes{3};
};

struct SimulatedNetworks {
    static constexpr int kMaxCloseDelaySeconds = 5;
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

    unsigned seed = 1;
    int closeDelaySeconds = 3;
    int rewardSeconds = 5;
    SimulatedNetwork defaults;
    std::map<int, SimulatedNetwork> networks;

    const SimulatedNetwork& For(int _network) const;
    /// False (with `error`, `out` untouched) when the text is not a usable settings object.
    static bool Parse(const std::string& _json, SimulatedNetworks& out, std::string& error);
};

/// Where the settings come from: fixed, a file, or an http(s) URL (the local
/// service stand-in's "/sim/networks"), read again before every load so a
/// test can change them while the game runs. Thread-safe.
class SimulatedNetworkSource {
public:
    explicit SimulatedNetworkSource(SimulatedNetworks _initial = {}, std::string _source = {});
    /// The settings now: the source read again, or the last good ones when it cannot be read.
    SimulatedNetworks Current();
    void Set(const SimulatedNetworks& _settings);

private:
    std::mutex m_mutex;
    SimulatedNetworks m_last;
    std::string m_source;
};

/// Blocking GET for the plug-in's worker threads: http/https only, short timeouts, body capped.
bool FetchSmallText(const std::string& _url, std::size_t _maxBytes, std::string& out);

} // namespace zanu
