#pragma once
// The SDK root template "Zanu/ZanuCenter", built from the authored
// configuration (JSON): ZanuCenter's fields, VariDar's configuration, the
// ad-unit ids, the service hosts and the store-link hosts.
#include <string>

namespace eng {
class World;
}

namespace zanu {

class ZanuTemplate {
public:
    /// Where the configuration is found among the assets.
    static constexpr const char* kConfigPath = "Zanu/Setting/zanu_config.json";

    /// Reads the configuration, sets the hosts and registers the template on `world`.
    /// False (with `error`, and nothing registered) when the text is not a usable configuration.
    static bool Register(eng::World& world, const std::string& _configJson, std::string& error);
    /// True when the text is a usable configuration (else false with the reason in `error`).
    /// It sets the hosts as Register does.
    static bool Check(const std::string& _configJson, std::string& error);
    /// Every service host on one base URL (e.g. a test's local server).
    static void PointHostsAt(const std::string& _baseUrl);
};

} // namespace zanu
