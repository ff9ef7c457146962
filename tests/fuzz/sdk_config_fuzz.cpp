// fuzz-libs: sdk engine_render engine_platform engine_base
// fuzz-max-len: 131072
// The SDK configuration (zanu_config.json): a usable configuration registers the SDK
// template, anything else is refused with a reason; neither crashes.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/zanu_center.h"
#include "sdk/core/zanu_template.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::World world;
    std::string error;
    const bool registered = zanu::ZanuTemplate::Register(world, text, error);
    if (registered != world.hasTemplate(zanu::ZanuCenter::kTemplatePath)) std::abort();
    if (!registered && error.empty()) std::abort();
    return 0;
}
