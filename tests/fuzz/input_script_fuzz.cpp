// fuzz-libs: engine_input
// Feeds arbitrary bytes to the input-script parser and plays what it accepts
// for a few frames: neither may crash, and a rejected script names its line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/backends/headless/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::ScriptedInputSource source({640, 480});
    if (!source.load(text)) {
        if (source.error().rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    std::vector<eng::InputEvent> events;
    for (int frame = 0; frame < 8; ++frame) source.poll(events);
    return 0;
}
