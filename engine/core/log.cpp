/*
 * Turns each message into one printable line, hands it to the registered captures and, if its
 * level is high enough, prints it to stderr. The capture list is shared by all threads under
 * g_mutex, while each capture guards its own lines with mutex_. A write takes g_mutex first and
 * then each mutex_ in turn, an order that new code has to keep.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace eng {
namespace {
std::mutex g_mutex;
std::vector<LogCapture*> g_captures;
std::atomic<int> g_printLevel{static_cast<int>(LogLevel::Info)};

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

// Bytes from 0x80 up pass unchanged, so UTF-8 text survives. A newline becomes "; ", while a tab
// (0x09) comes out as the four characters \x09.
std::string Log::printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would compare below 0x20
        // and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "; ";
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

void Log::write(LogLevel level, std::string_view raw) {
    // Messages quote names and text from outside: no byte of theirs may move the terminal.
    const std::string text = printable(raw);
    // Held through the printing too, so lines from different threads do not mix and no capture is
    // destroyed while add() runs on it.
    std::lock_guard lock(g_mutex);
    for (LogCapture* capture : g_captures) capture->add(level, text);
    if (static_cast<int>(level) >= g_printLevel.load())
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

void Log::setPrintLevel(LogLevel level) { g_printLevel = static_cast<int>(level); }
LogLevel Log::printLevel() { return static_cast<LogLevel>(g_printLevel.load()); }

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a write in progress; once the pointer has left the list, no later write can reach
    // this object.
    std::lock_guard lock(g_mutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

void LogCapture::add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::at(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::containsAt(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace eng
