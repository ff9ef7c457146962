#pragma once
// Timed input from a text script, for tests and demos. One event a line:
//   <frame> down <finger> <x> <y>     <frame> move <finger> <x> <y>
//   <frame> up <finger> <x> <y>       <frame> tap <x> <y>      (finger 0; up 3 frames later)
//   <frame> drag <finger> <x0> <y0> <x1> <y1> <frames>
//                  (down at frame; moves on each of the next <frames> frames, the
//                   last one at x1 y1; up one frame after that, at x1 y1)
//   <frame> focus 0|1   <frame> pause 0|1   <frame> back   <frame> quit
// `#` starts a comment. Coordinates are screen pixels, origin bottom-left, or
// with a `%` suffix a share of the screen's width (x) or height (y), resolved
// against the screen size when the event is sent. Frame 0 is the first poll.
// Events of one frame go out in line order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_source.h"

namespace eng {

struct ScriptCoord {
    float value = 0;
    bool percent = false;
};

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Tap, Drag, Focus, Pause, Back, Quit };
    Kind kind = Kind::Back;
    std::int64_t frame = 0;
    int finger = 0;
    ScriptCoord x0, y0, x1, y1; ///< the point (x0, y0); a drag's end (x1, y1)
    int frames = 0;             ///< drag
    bool state = false;         ///< focus, pause
    int line = 0;
};

struct InputScript {
    std::vector<ScriptCommand> commands;
    std::string error; ///< "line N: ..." for the first bad line; empty when fine
    bool ok() const { return error.empty(); }
};

/// Never throws; a bad line gives an error naming its number and no commands.
InputScript parseInputScript(std::string_view text);

class ScriptedInputSource : public IInputSource {
public:
    explicit ScriptedInputSource(Vec2 screenSize = {}) : screen_(screenSize) {}

    /// Replaces the script and restarts at frame 0. On a bad script: false,
    /// error() says why, and the source sends nothing.
    bool load(std::string_view text);
    /// Reads a script file of at most kMaxScriptBytes. The error does not repeat the path
    /// (the caller names it).
    bool loadFile(const std::string& path);
    static constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
    const std::string& error() const { return error_; }
    void setScreenSize(Vec2 size) { screen_ = size; }

    void poll(std::vector<InputEvent>& out) override;
    /// The frame the next poll sends.
    std::int64_t frame() const { return frame_; }
    /// Every event of the script has been sent.
    bool finished() const { return frame_ > lastFrame_; }

private:
    Vec2 resolve(ScriptCoord x, ScriptCoord y) const;
    Vec2 screen_;
    std::vector<ScriptCommand> commands_;
    std::string error_;
    std::int64_t frame_ = 0;
    std::int64_t lastFrame_ = -1;
};

} // namespace eng
