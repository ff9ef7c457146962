// fuzz-libs: zanu_plugin sdk engine_platform engine_base
// Any text given as the simulated ad networks' settings (a file or the
// services' /sim/networks) is settings within their bounds or a refusal that
// leaves the previous settings untouched, never a crash.
#include <cstdlib>
#include <string>

#include "plugins/zanu/simulated_networks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    zanu::SimulatedNetworks settings;
    settings.seed = 77;
    std::string error;
    if (!zanu::SimulatedNetworks::Parse(text, settings, error)) {
        if (settings.seed != 77 || error.empty()) std::abort();
        return 0;
    }
    if (settings.closeDelaySeconds < 0 || settings.closeDelaySeconds > zanu::SimulatedNetworks::kMaxCloseDelaySeconds)
        std::abort();
    for (int n = 0; n <= 9; ++n) {
        const zanu::SimulatedNetwork& net = settings.For(n);
        if (!(net.fill >= 0.0 && net.fill <= 1.0) || net.latencyMs < 0 || net.latencyMs > 10000 ||
            net.failureCodes.empty())
            std::abort();
    }
    return 0;
}
