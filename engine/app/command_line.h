#pragma once
// The `carwash` command line.
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// What draws a window (see window_renderer.h).
enum class RendererChoice { Auto, Gpu, Software };

/// "auto", "gpu" or "software"; nothing for any other text.
std::optional<RendererChoice> parseRendererChoice(const std::string& text);

struct CommandLine {
    bool headless = false;
    int frames = -1;        ///< -1: run until quit
    unsigned seed = 12345;
    bool seedGiven = false; ///< --seed was on the command line
    bool help = false;
    bool version = false;
    std::string screenshot; ///< write the last frame as PNG here
    std::string script;     ///< scripted touches
    RendererChoice renderer = RendererChoice::Auto;
    int width = 0, height = 0; ///< --size WxH; 0: the default size
    bool fullscreen = false;
    std::vector<std::string> extra; ///< options for later stages (name=value)

    /// Value of a `--name=value` setting, or empty.
    std::string setting(const std::string& name) const;

    /// Parses argv; on a bad argument returns nothing and sets `error`.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage(const std::string& program);
};

} // namespace eng
