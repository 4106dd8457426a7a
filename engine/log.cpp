/*
 * Passes a line first to standard error and then to the registered sinks, with one process-wide
 * state behind the static calls. A write checks two atomic levels without locking, while the sink
 * map, the token counter and the lowest sink level change together under the mutex. Sinks are
 * copied under that lock and called after its release. The capture class registers a sink when
 * built, removes it when destroyed, and guards its lines with its own mutex.
 */
#include "engine/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

namespace kt {
namespace {

struct LogState {
    std::mutex mutex;
    struct Entry {
        Log::Sink sink;
        std::optional<std::thread::id> thread;  // only lines of this thread
        LogLevel least = LogLevel::Debug;
    };
    std::map<int, Entry> sinks;  // ordered by token: sinks run in the order they were added
    int nextToken = 1;
    std::atomic<LogLevel> consoleLevel{LogLevel::Warning};
    // The least level any sink takes (above Error while there is none); kept under the mutex,
    // read without it.
    std::atomic<int> sinkLeast{kNoSink};
    static constexpr int kNoSink = static_cast<int>(LogLevel::Error) + 1;

    // The caller holds the mutex, since this walks the sink map. With sinks at Debug and Warning
    // the result is 0; with none it is 4, above Error, so Write returns before locking.
    void UpdateSinkLeast() {
        int least = kNoSink;
        for (const auto& [token, entry] : sinks)
            least = std::min(least, static_cast<int>(entry.least));
        sinkLeast.store(least);
    }
};

LogState& State() {
    // Built on the first call, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (level >= s.consoleLevel.load()) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    // Relaxed order is enough for a filter: the map and each entry's level are read again under
    // the lock.
    if (static_cast<int>(level) < s.sinkLeast.load(std::memory_order_relaxed)) return;
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.sinks.empty()) return;
        sinks.reserve(s.sinks.size());
        const std::thread::id self = std::this_thread::get_id();
        for (auto& [token, entry] : s.sinks)
            if ((!entry.thread || *entry.thread == self) && level >= entry.least)
                sinks.push_back(entry.sink);
    }
    // The lock is released by now, so a sink can add or remove sinks without deadlocking on the
    // non-recursive mutex.
    for (auto& sink : sinks) sink(level, message);
}

int Log::AddSink(Sink sink, bool thisThreadOnly, LogLevel least) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int token = s.nextToken++;
    std::optional<std::thread::id> thread;
    if (thisThreadOnly) thread = std::this_thread::get_id();
    s.sinks.emplace(token, LogState::Entry{std::move(sink), thread, least});
    s.UpdateSinkLeast();
    return token;
}

void Log::RemoveSink(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
    s.UpdateSinkLeast();
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return State().consoleLevel.load(); }

ScopedLogCapture::ScopedLogCapture() {
    _token = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(_mutex);
        // The text is copied because a view does not own its characters.
        _lines.push_back({level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(_token); }

std::vector<ScopedLogCapture::Line> ScopedLogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

int ScopedLogCapture::Count(LogLevel level, std::string_view needle) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& l : _lines) {
        if (l.level == level && l.text.find(needle) != std::string::npos) ++n;
    }
    return n;
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace kt
