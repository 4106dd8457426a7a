// kt-soak: plays computer-only games headless, as fast as the machine allows, and checks them.
#include <iostream>

#include "debug/soak_runner.h"
#include "engine/log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const kt::SoakOptions options = kt::ParseSoakArgs(args, KT_DEFAULT_BUNDLES);
        if (options.Help) {
            std::cout << kt::SoakUsage();
            return 0;
        }
        // Errors reach the exception service and the statistics; the console stays quiet.
        kt::Log::SetConsoleLevel(kt::LogLevel::Error);
        const kt::SoakTotals totals = kt::RunSoak(options, std::cout);
        return totals.Passed() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "kt-soak: " << e.what() << "\n";
        return 2;
    }
}
