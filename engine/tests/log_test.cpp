#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace kt {
namespace {

struct Received {
    std::vector<std::string> lines;
    Log::Sink Sink() {
        return [this](LogLevel level, std::string_view text) {
            lines.push_back(std::string(LogLevelName(level)) + " " + std::string(text));
        };
    }
};

// Each sink gets the lines at or above its own level, and a removed sink's level no longer
// holds back (or lets through) anything.
TEST(Log, SinksReceiveTheLinesAtOrAboveTheirLevel) {
    const LogLevel console = Log::ConsoleLevel();
    Log::SetConsoleLevel(LogLevel::Error);
    Received all, warnings, errors;
    const int a = Log::AddSink(all.Sink(), true);
    const int w = Log::AddSink(warnings.Sink(), true, LogLevel::Warning);
    const int e = Log::AddSink(errors.Sink(), true, LogLevel::Error);
    Log::Debug("d");
    Log::Info("i");
    Log::Warning("w");
    Log::RemoveSink(a);
    Log::Info("after");  // below every remaining sink: dropped before any lock
    Log::RemoveSink(e);
    Log::Warning("w2");
    Log::RemoveSink(w);
    Log::Warning("w3");
    Log::SetConsoleLevel(console);
    EXPECT_EQ(all.lines, (std::vector<std::string>{"debug d", "info i", "warning w"}));
    EXPECT_EQ(warnings.lines, (std::vector<std::string>{"warning w", "warning w2"}));
    EXPECT_TRUE(errors.lines.empty());
}

TEST(Log, AThreadSinkIgnoresOtherThreads) {
    Received mine;
    const int token = Log::AddSink(mine.Sink(), true, LogLevel::Info);
    std::thread([] { Log::Error("elsewhere"); }).join();
    Log::Info("here");
    Log::RemoveSink(token);
    EXPECT_EQ(mine.lines, (std::vector<std::string>{"info here"}));
}

}  // namespace
}  // namespace kt
