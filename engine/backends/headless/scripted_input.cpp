/*
 * Turns a text script into timed input events, one set per poll. parseInputScript cuts the text
 * into lines, and parseLine checks each line against a syntax table and fills a command. load
 * swaps the result in, restarts the frame count and works out the last frame on which a command
 * still acts. Each poll then takes the next frame number and sends what the commands active on
 * that frame produce. Taps and drags stay single commands and are expanded only while polling, so
 * load must come before the polls that should play a script.
 */
#include "engine/backends/headless/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/small_file.h"

namespace eng {
namespace {

// Bounds that keep frame arithmetic far from overflow and a drag's length sane.
constexpr std::int64_t kMaxFrame = 1'000'000'000;
// Small enough that a parsed drag length or finger number fits the narrowing casts to int in
// parseLine.
constexpr std::int64_t kMaxDragFrames = 1'000'000;
constexpr std::int64_t kMaxFinger = 1'000'000;
constexpr int kTapFrames = 3;

// The words are views into the line, so they are usable only while the script text is alive.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word has to be the number, so "12x" fails even though its digits parse. On failure
// `out` keeps its old value.
bool parseInt(std::string_view word, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Stores a percentage as a fraction: "50%" becomes 0.5 with the percent flag set. A lone "%" is
// refused, and so are "inf" and "nan", which from_chars itself accepts. Negative values and shares
// above 100% pass.
bool parseCoord(std::string_view word, ScriptCoord& out) {
    ScriptCoord c;
    if (!word.empty() && word.back() == '%') {
        c.percent = true;
        word.remove_suffix(1);
    }
    if (word.empty()) return false;
    float v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return false;
    c.value = c.percent ? v / 100.0f : v;
    out = c;
    return true;
}

// The offending word for an error line, cut short so a garbage line stays readable.
std::string quoted(std::string_view word) {
    constexpr std::size_t kMax = 40;
    return "'" + std::string(word.substr(0, kMax)) + (word.size() > kMax ? "...'" : "'");
}

struct Syntax {
    const char* name;
    ScriptCommand::Kind kind;
    std::size_t args;
    const char* usage;
};

// The argument counts leave out the frame and the event kind, which is why parseLine subtracts 2
// from the word count.
const Syntax kSyntax[] = {
    {"down", ScriptCommand::Kind::Down, 3, "down <finger> <x> <y>"},
    {"move", ScriptCommand::Kind::Move, 3, "move <finger> <x> <y>"},
    {"up", ScriptCommand::Kind::Up, 3, "up <finger> <x> <y>"},
    {"tap", ScriptCommand::Kind::Tap, 2, "tap <x> <y>"},
    {"drag", ScriptCommand::Kind::Drag, 6, "drag <finger> <x0> <y0> <x1> <y1> <frames>"},
    {"focus", ScriptCommand::Kind::Focus, 1, "focus 0|1"},
    {"pause", ScriptCommand::Kind::Pause, 1, "pause 0|1"},
    {"back", ScriptCommand::Kind::Back, 0, "back"},
    {"quit", ScriptCommand::Kind::Quit, 0, "quit"},
};

// Empty string when fine, else what is wrong with the line.
std::string parseLine(const std::vector<std::string_view>& w, ScriptCommand& cmd) {
    // w[0] exists because the caller skips lines without words. A failed parse can leave `cmd`
    // half filled; the caller then drops it.
    if (!parseInt(w[0], 0, kMaxFrame, cmd.frame))
        return "frame must be a whole number from 0 to " + std::to_string(kMaxFrame) + ", got " + quoted(w[0]);
    if (w.size() < 2) return "missing event kind after the frame";
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
        if (w[1] == s.name) syntax = &s;
    if (!syntax) return "unknown event kind " + quoted(w[1]);
    // Every later index into `w` relies on this check.
    if (w.size() - 2 != syntax->args)
        return std::string("wrong number of arguments, expected '") + syntax->usage + "'";
    cmd.kind = syntax->kind;
    using K = ScriptCommand::Kind;
    // Index of the next unread argument. For a drag, the finger is word 2, the coordinates are
    // words 3 to 6 and the frame count is word 7.
    std::size_t next = 2;
    if (cmd.kind == K::Down || cmd.kind == K::Move || cmd.kind == K::Up || cmd.kind == K::Drag) {
        std::int64_t finger = 0;
        if (!parseInt(w[next], 0, kMaxFinger, finger))
            return "finger must be a whole number from 0 to " + std::to_string(kMaxFinger) + ", got " + quoted(w[next]);
        cmd.finger = static_cast<int>(finger);
        ++next;
    }
    if (cmd.kind == K::Focus || cmd.kind == K::Pause) {
        if (w[2] != "0" && w[2] != "1") return "expected 0 or 1, got " + quoted(w[2]);
        cmd.state = w[2] == "1";
        return {};
    }
    if (cmd.kind == K::Back || cmd.kind == K::Quit) return {};
    // Same order as the arguments on the line; kinds other than a drag fill only the first two.
    ScriptCoord* coords[] = {&cmd.x0, &cmd.y0, &cmd.x1, &cmd.y1};
    std::size_t count = cmd.kind == K::Drag ? 4 : 2;
    for (std::size_t i = 0; i < count; ++i, ++next)
        if (!parseCoord(w[next], *coords[i]))
            return "bad coordinate " + quoted(w[next]) + " (a number, or a number with %)";
    if (cmd.kind == K::Drag) {
        std::int64_t frames = 0;
        if (!parseInt(w[next], 1, kMaxDragFrames, frames))
            return "drag frames must be a whole number from 1 to " + std::to_string(kMaxDragFrames) + ", got " + quoted(w[next]);
        cmd.frames = static_cast<int>(frames);
    }
    return {};
}

// Last frame on which the command sends something, matching the cases in poll. A drag at frame 10
// over 5 frames goes down at 10, moves on 11 to 15 and lifts at 16.
std::int64_t lastFrameOf(const ScriptCommand& c) {
    switch (c.kind) {
    case ScriptCommand::Kind::Tap: return c.frame + kTapFrames;
    case ScriptCommand::Kind::Drag: return c.frame + c.frames + 1;
    default: return c.frame;
    }
}

} // namespace

InputScript parseInputScript(std::string_view text) {
    InputScript script;
    int lineNumber = 0;
    // A last line without a newline is still read: `eol` is capped at the text size, and `pos`
    // then lands one past it, which ends the loop.
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t eol = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNumber;
        std::string problem = parseLine(words, cmd);
        if (!problem.empty()) {
            // One bad line discards the good ones before it too, so a script never runs in part.
            script.commands.clear();
            script.error = "line " + std::to_string(lineNumber) + ": " + problem;
            return script;
        }
        script.commands.push_back(cmd);
    }
    return script;
}

bool ScriptedInputSource::load(std::string_view text) {
    InputScript script = parseInputScript(text);
    commands_ = std::move(script.commands);
    error_ = std::move(script.error);
    frame_ = 0;
    // With no commands this stays at -1, so finished() is true before the first poll.
    lastFrame_ = -1;
    for (const ScriptCommand& c : commands_) lastFrame_ = std::max(lastFrame_, lastFrameOf(c));
    return error_.empty();
}

bool ScriptedInputSource::loadFile(const std::string& path) {
    std::string text;
    const SmallFileError read = readSmallFile(path, kMaxScriptBytes, text);
    if (read == SmallFileError::None) return load(text);
    // Has to run before the switch, because load overwrites error_ and would wipe the message set
    // below.
    load("");
    switch (read) {
    case SmallFileError::Folder: error_ = "is a folder, not a script file"; break;
    case SmallFileError::NotRegularFile: error_ = "is not a regular file (a pipe or a device); a script is a text file"; break;
    case SmallFileError::TooLarge:
        error_ = "is larger than " + std::to_string(kMaxScriptBytes / 1024) + " kB; a script is a short text file";
        break;
    default: error_ = "cannot be read"; break;
    }
    return false;
}

// Runs at each poll, so a new screen size moves percentage points even in the middle of a drag. On
// a screen 800 wide, an x of 50% gives 400.
Vec2 ScriptedInputSource::resolve(ScriptCoord x, ScriptCoord y) const {
    return {x.percent ? x.value * screen_.x : x.value, y.percent ? y.value * screen_.y : y.value};
}

void ScriptedInputSource::poll(std::vector<InputEvent>& out) {
    using K = ScriptCommand::Kind;
    // The count advances on every poll, even one that sends nothing.
    const std::int64_t f = frame_++;
    // All commands are checked on each poll, so script lines need not be sorted by frame, and long
    // drags can overlap other events.
    for (const ScriptCommand& c : commands_) {
        // Single events have a last frame equal to their own, so they pass here just once.
        if (f < c.frame || f > lastFrameOf(c)) continue;
        const Vec2 p = resolve(c.x0, c.y0);
        switch (c.kind) {
        case K::Down: out.push_back(InputEvent::down(c.finger, p)); break;
        case K::Move: out.push_back(InputEvent::move(c.finger, p)); break;
        case K::Up: out.push_back(InputEvent::up(c.finger, p)); break;
        case K::Tap:
            // The frames between the down and the up send nothing.
            if (f == c.frame) out.push_back(InputEvent::down(0, p));
            else if (f == c.frame + kTapFrames) out.push_back(InputEvent::up(0, p));
            break;
        case K::Drag: {
            const Vec2 end = resolve(c.x1, c.y1);
            // Frames since the drag began. With 4 drag frames, k = 1 moves a quarter of the way, k
            // = 4 reaches the end and k = 5 lifts. The parser demands at least 1 frame, so the
            // division below never has a zero divisor.
            const std::int64_t k = f - c.frame;
            if (k == 0) out.push_back(InputEvent::down(c.finger, p));
            else if (k <= c.frames)
                out.push_back(InputEvent::move(c.finger, Vec2::lerp(p, end, static_cast<float>(k) / c.frames)));
            else out.push_back(InputEvent::up(c.finger, end));
            break;
        }
        case K::Focus: out.push_back(InputEvent::focus(c.state)); break;
        case K::Pause: out.push_back(InputEvent::pause(c.state)); break;
        case K::Back: out.push_back(InputEvent::back()); break;
        case K::Quit: out.push_back(InputEvent::quit()); break;
        }
    }
}

} // namespace eng
