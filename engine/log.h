#pragma once
// The process-wide log. Every subsystem writes through it; sinks (the console, the exception
// service, a test's capture) receive each line. Writing is thread-safe: the exception service
// takes lines from other threads and queues them for its own per-frame tick.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    // Returns a token for RemoveSink. A sink of this thread only receives the lines written on
    // the thread that added it (a game's own error count while other games run beside it). A
    // sink receives the lines at or above `least`; a line below the console level and below
    // every sink's takes no lock and costs one comparison.
    static int AddSink(Sink sink, bool thisThreadOnly = false, LogLevel least = LogLevel::Debug);
    static void RemoveSink(int token);

    // The console sink prints lines at or above this level to standard error.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
};

// Collects every line written while it lives; tests read what was logged.
class ScopedLogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<Line> Lines() const;
    // Number of lines at the given level whose text contains `needle`.
    int Count(LogLevel level, std::string_view needle = {}) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _token;
};

}  // namespace kt
