#pragma once
// Levelled logging. Lines go to stderr (from Info up by default) and to every
// live LogCapture, so tests can assert on what was reported.
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    /// Every line is written through printable(): one line, control bytes shown as \xNN.
    static void write(LogLevel level, std::string_view text);
    /// The text with line breaks as "; " and other control bytes (and DEL) as \xNN.
    static std::string printable(std::string_view text);
    /// Lines below this level are not printed (captures still see every line).
    static void setPrintLevel(LogLevel level);
    static LogLevel printLevel();

    template <class... A> static void debug(const A&... a) { write(LogLevel::Debug, join(a...)); }
    template <class... A> static void info(const A&... a) { write(LogLevel::Info, join(a...)); }
    template <class... A> static void warning(const A&... a) { write(LogLevel::Warning, join(a...)); }
    template <class... A> static void error(const A&... a) { write(LogLevel::Error, join(a...)); }

    template <class... A> static std::string join(const A&... a) {
        std::ostringstream out;
        (out << ... << a);
        return out.str();
    }
};

/// Collects every log line written while it is alive (from any thread).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    /// Lines at exactly this level.
    std::vector<std::string> at(LogLevel level) const;
    bool contains(std::string_view fragment) const;
    bool containsAt(LogLevel level, std::string_view fragment) const;
    void clear();

private:
    friend class Log;
    void add(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace eng
