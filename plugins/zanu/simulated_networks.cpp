/*
 * Turns settings text into SimulatedNetworks and hands out the latest usable copy. Parse fills a
 * fresh object and replaces the caller's one after everything has been read. Current copies the
 * source name under the lock, reads the file or URL unlocked so a slow read does not block other
 * callers, then locks again to store the result. Set swaps the source for fixed settings.
 */
#include "plugins/zanu/simulated_networks.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/small_file.h"
#include "engine/platform/small_fetch.h"
#include "sdk/net/web_url.h"

namespace zanu {
namespace {
using nlohmann::json;

/// A number clamped into [lo, hi] (read as a double, so no huge value wraps).
double Number(const json& j, double lo, double hi) {
    if (!j.is_number()) throw std::runtime_error("a setting is not a number");
    // Out-of-range values are pulled to the nearest bound rather than rejected: a fill of 1.7
    // becomes 1.0. Callers that cast to int drop the fraction, so 2.9 becomes 2.
    return std::clamp(j.get<double>(), lo, hi);
}

// Overwrites the fields whose keys are present, so n must already hold the values to fall back on.
// A throw can leave n half changed; Parse then discards its working object.
void ReadNetwork(const json& j, SimulatedNetwork& n) {
    if (!j.is_object()) throw std::runtime_error("a network entry is not an object");
    if (j.contains("fill")) n.fill = Number(j.at("fill"), 0.0, 1.0);
    if (j.contains("latencyMs")) n.latencyMs = static_cast<int>(Number(j.at("latencyMs"), 0, 10000));
    if (j.contains("failureCodes")) {
        const json& list = j.at("failureCodes");
        if (!list.is_array()) throw std::runtime_error("\"failureCodes\" is not an array");
        std::vector<int> codes;
        for (const json& c : list) {
            // Entries past the 32nd are ignored without being checked.
            if (codes.size() == 32) break;
            codes.push_back(static_cast<int>(Number(c, -100000, 100000)));
        }
        // An empty list keeps the codes n already had.
        if (!codes.empty()) n.failureCodes = std::move(codes);
    }
}

} // namespace

const SimulatedNetwork& SimulatedNetworks::For(int _network) const {
    auto it = networks.find(_network);
    return it == networks.end() ? defaults : it->second;
}

bool SimulatedNetworks::Parse(const std::string& _json, SimulatedNetworks& out, std::string& error) {
    if (_json.size() > kMaxTextBytes) {
        error = "settings text too long";
        return false;
    }
    try {
        const json j = json::parse(_json);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        // Missing keys get the struct's initial values, not what out held before.
        SimulatedNetworks s;
        if (j.contains("seed")) s.seed = static_cast<unsigned>(Number(j.at("seed"), 0, 4294967295.0));
        if (j.contains("closeDelaySeconds"))
            s.closeDelaySeconds = static_cast<int>(Number(j.at("closeDelaySeconds"), 0, kMaxCloseDelaySeconds));
        if (j.contains("rewardSeconds")) s.rewardSeconds = static_cast<int>(Number(j.at("rewardSeconds"), 1, 30));
        // The defaults must be read before the networks, which copy them: with a default fill of
        // 0.5, an entry "3" giving just a latencyMs of 800 ends up with fill 0.5 and 800 ms.
        if (j.contains("default")) ReadNetwork(j.at("default"), s.defaults);
        if (j.contains("networks")) {
            const json& nets = j.at("networks");
            if (!nets.is_object()) throw std::runtime_error("\"networks\" is not an object");
            for (const auto& [key, value] : nets.items()) {
                if (key.size() != 1 || key[0] < '3' || key[0] > '8') continue; // networks "3" to "8" only
                const int number = key[0] - '0';
                SimulatedNetwork n = s.defaults;
                ReadNetwork(value, n);
                s.networks[number] = n;
            }
        }
        out = std::move(s);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

SimulatedNetworkSource::SimulatedNetworkSource(SimulatedNetworks _initial, std::string _source)
    : m_last(std::move(_initial)), m_source(std::move(_source)) {}

void SimulatedNetworkSource::Set(const SimulatedNetworks& _settings) {
    std::lock_guard lock(m_mutex);
    m_last = _settings;
    // With the source left in place, the next Current would read it and could replace these
    // settings.
    m_source.clear();
}

SimulatedNetworks SimulatedNetworkSource::Current() {
    std::string source;
    {
        std::lock_guard lock(m_mutex);
        source = m_source;
        if (source.empty()) return m_last;
    }
    std::string text;
    bool read = false;
    if (IsWebUrl(source)) {
        read = FetchSmallText(source, SimulatedNetworks::kMaxTextBytes, text);
    } else {
        read = eng::readSmallFile(source, SimulatedNetworks::kMaxTextBytes, text) == eng::SmallFileError::None;
    }
    SimulatedNetworks parsed;
    std::string error;
    std::lock_guard lock(m_mutex);
    // A failed read keeps the last settings silently; text that was read but does not parse keeps
    // them too and logs why.
    if (read && SimulatedNetworks::Parse(text, parsed, error)) m_last = parsed;
    else if (read) eng::Log::warning("SimulatedNetworkSource: settings not usable: ", error);
    return m_last;
}

bool FetchSmallText(const std::string& _url, std::size_t _maxBytes, std::string& out) {
    if (!IsWebUrl(_url)) return false;
    return eng::fetchSmallText(_url, _maxBytes, out);
}

} // namespace zanu
