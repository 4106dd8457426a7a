#pragma once
// Only errors reach the console while a QuietConsole lives (games without saves warn at every
// save point). For test programs.

#include "engine/log.h"

namespace kt::test {

class QuietConsole {
public:
    QuietConsole() : _level(Log::ConsoleLevel()) { Log::SetConsoleLevel(LogLevel::Error); }
    ~QuietConsole() { Log::SetConsoleLevel(_level); }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    LogLevel _level;
};

}  // namespace kt::test
