// fuzz-libs: engine_app engine_platform engine_base
// fuzz-max-len: 16384
// The command line (arguments split at NUL bytes) and the locale from the environment: a
// result or an error, never a crash; a parsed line keeps its own bounds.
#include "engine/app/command_line.h"
#include "engine/platform/device.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::string arg;
    for (char c : text) {
        if (c == '\0') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    args.push_back(arg);
    std::string error;
    const auto line = eng::CommandLine::parse(args, error);
    if (!line && error.empty()) std::abort();

    if (line) {
        if (line->frames < -1) std::abort();
        for (const auto& extra : line->extra) line->setting(extra.substr(0, extra.find('=')));
    }

    eng::Device::languageFromLocale(text);
    setenv("LC_ALL", text.substr(0, text.find('\0')).c_str(), 1);
    eng::Device::languageFromEnvironment();
    return 0;
}
