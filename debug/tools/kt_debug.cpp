// kt-debug: the text-mode front end in a terminal. Reads commands from standard input.
#include <unistd.h>

#include <iostream>

#include "debug/debug_front_end.h"
#include "engine/log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    kt::DebugFrontEndOptions options;
    try {
        options = kt::ParseDebugFrontEndArgs(args, KT_DEFAULT_BUNDLES);
    } catch (const std::exception& e) {
        std::cerr << "kt-debug: " << e.what() << "\n";
        return 2;
    }
    if (options.Help) {
        std::cout << kt::DebugFrontEndUsage() << "\n" << kt::DebugFrontEndCommands();
        return 0;
    }
    // Commands piped in from a script are repeated, so the output reads as a session.
    if (!isatty(STDIN_FILENO)) options.Echo = true;
    kt::Log::SetConsoleLevel(kt::LogLevel::Error);
    return kt::RunDebugFrontEnd(options, std::cin, std::cout);
}
