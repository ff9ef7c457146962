/*
 * Turns the program's arguments into a CommandLine in one left-to-right pass. parse() matches each
 * argument against the known options, takes a following value where one is needed, and gives up at
 * the first bad one with a message in `error`. A --name=value argument that no earlier branch
 * claims is kept as text in `extra`, which setting() searches when a caller asks by name.
 */
#include "engine/app/command_line.h"

#include <charconv>

namespace eng {
namespace {
// The whole text must be one decimal number within min..max. from_chars stops at the first
// character it cannot use, so "12x" leaves ptr short of end and fails; a leading space or '+'
// fails too. `out` may already hold an out-of-range number when this returns false, so callers
// must not use it then.
bool parseNumber(const std::string& text, long long min, long long max, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= min && out <= max;
}
} // namespace

std::optional<RendererChoice> parseRendererChoice(const std::string& text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "gpu") return RendererChoice::Gpu;
    if (text == "software") return RendererChoice::Software;
    return std::nullopt;
}

// A repeated option overwrites its earlier value, except in `extra`, which keeps every entry.
// Parsing goes on after --help and --version, so a bad argument behind them still fails the whole
// line.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read the value as an option. `a` still refers to the option itself, so messages can name
        // it.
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
            // The upper bound is the largest 32-bit unsigned value. seedGiven lets a caller tell
            // an explicit 12345 from the default.
            if (!parseNumber(v, 0, 4294967295LL, n)) {
                error = "--seed needs a number from 0 to 4294967295, got '" + v + "'";
                return std::nullopt;
            }
            cl.seed = static_cast<unsigned>(n);
            cl.seedGiven = true;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a == "--renderer" || a.rfind("--renderer=", 0) == 0) {
            if (a == "--renderer") {
                if (!value(v)) return std::nullopt;
            } else {
                v = a.substr(std::string("--renderer=").size());
            }
            const auto choice = parseRendererChoice(v);
            if (!choice) {
                error = "--renderer needs auto, gpu or software, got '" + v + "'";
                return std::nullopt;
            }
            cl.renderer = *choice;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // For "800x600" the 'x' is at 3, giving "800" and "600". Only the first 'x' splits, so
            // "800x600x2" leaves "600x2" for the height, which parseNumber rejects.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), 64, 16384, w) ||
                !parseNumber(v.substr(x + 1), 64, 16384, h)) {
                error = "--size needs WIDTHxHEIGHT in pixels, each 64 to 16384, got '" + v + "'";
                return std::nullopt;
            }
            cl.width = static_cast<int>(w);
            cl.height = static_cast<int>(h);
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
            // Must stay after the --renderer= branch, which this test would also match. The dashes
            // are dropped, so "--fps=on" is stored as "fps=on", the form setting() compares
            // against.
            cl.extra.push_back(a.substr(2));
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}

std::string CommandLine::setting(const std::string& name) const {
    // The '=' right after the name makes the match exact: "fps" finds "fps=on" and returns "on",
    // but skips "fps2=on". The first match wins, and "fps=" gives the same empty result as no
    // entry.
    for (const std::string& e : extra)
        if (e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '=')
            return e.substr(name.size() + 1);
    return {};
}

std::string CommandLine::usage(const std::string& program) {
    // The defaults quoted here (12345, 1280x720) are plain text and must be changed together with
    // the constants they describe.
    return "Usage: " + program + " [options]\n"
           "  --headless          run without a window (software renderer, no audio device)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the random numbers (default: 12345 headless, a new one\n"
           "                      each window run, so the parental gate does not repeat its question)\n"
           "  --screenshot FILE   write the last frame as a PNG file\n"
           "  --script FILE       feed scripted touches from FILE\n"
           "  --renderer=WHICH    what draws the window: auto (default: the GPU unless it is a software\n"
           "                      rasteriser, then ours), gpu (SDL's accelerated renderer) or software (ours)\n"
           "  --size WxH          window (or headless screen) size in pixels (default 1280x720)\n"
           "  --fullscreen        start in fullscreen (F11 or Alt+Enter switch it in a window)\n"
           "  --name=value        a setting for the game or its services\n"
           "  --demo=media        show the engine's media test scene instead of the game\n"
           "  --demo=sdk          show the service layer's demo panel instead of the game\n"
           "  --services=URL      point every service of the SDK at one server\n"
           "  --sdk-config=FILE   the service layer's configuration from FILE (default: the packaged one)\n"
           "  --fps=on            show the frame-rate overlay\n"
           "  --redraw=HOW        software renderer: changed (a window's default: redraw and show only\n"
           "                      what changed) or full (every frame whole; headless runs' default)\n"
           "  --frame-hashes=FILE draw every frame and write a hash of each picture to FILE\n"
           "  --frame-step=fixed  every frame advances the game by 1/60 s, however long it took (a\n"
           "                      window or page then replays a touch script exactly; headless always)\n"
           "  --sdk-panel=NAME    open a panel of the SDK once the game is up (settings, quit, rate)\n"
           "  --ad-networks=SRC   the simulated ad networks' settings: a JSON file or an http(s) URL\n"
           "  --audio-out=FILE    headless: keep the mixed sound (raw 16-bit stereo, 44100 Hz)\n"
           "  --photos=DIR        where the street's photos go (default: the pictures folder's \"Car Wash\";\n"
           "                      headless runs: \"photos\" in the data folder)\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n";
}

} // namespace eng
