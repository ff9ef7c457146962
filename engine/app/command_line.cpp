#include "engine/app/command_line.h"

#include <charconv>

namespace eng {
namespace {
bool parseNumber(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= min && out <= max;
}
} // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, 0, 100000000, n)) {
                error = "--frames needs a whole number of frames, got '" + v + "'";
                return std::nullopt;
            }
            cl.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, 0, 4294967295LL, n)) {
                error = "--seed needs a number from 0 to 4294967295, got '" + v + "'";
                return std::nullopt;
            }
            cl.seed = static_cast<unsigned>(n);
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
            cl.extra.push_back(a.substr(2));
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

std::string CommandLine::setting(const std::string& name) const {
    for (const std::string& e : extra)
        if (e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '=')
            return e.substr(name.size() + 1);
    return {};
}

std::string CommandLine::usage(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "  --headless          run without a window (software renderer, no audio device)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the random numbers (default 12345)\n"
           "  --screenshot FILE   write the last frame as a PNG file\n"
           "  --script FILE       feed scripted touches from FILE\n"
           "  --name=value        a setting for the game or its services\n"
           "  --demo=media        show the engine's media test scene instead of the game\n"
           "  --demo=sdk          show the service layer's demo panel instead of the game\n"
           "  --services=URL      point every service of the SDK at one server\n"
           "  --fps=on            show the frame-rate overlay\n"
           "  --size=WxH          window (or headless screen) size in pixels, e.g. 720x1280\n"
           "  --sdk-panel=NAME    open a panel of the SDK once the game is up (settings, quit, rate)\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n";
}

} // namespace eng
