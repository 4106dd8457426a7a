// kt-soak: plays computer-only games headless, as fast as the machine allows, and checks them.
// With --visual the same games are played on the board in a window by kt-soak-visual, which lies
// beside this program (this one stays free of the user interface).
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "debug/soak_runner.h"
#include "engine/log.h"

namespace {

// Replaces this process by kt-soak-visual with the same arguments; returns only on failure.
int HandOverToVisual(char** argv) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = argv[0];
    const std::filesystem::path visual = self.parent_path() / "kt-soak-visual";
    argv[0] = const_cast<char*>(visual.c_str());
    execv(visual.c_str(), argv);
    std::cerr << "kt-soak: --visual needs " << visual.string() << " (the kt-soak-visual target): "
              << std::strerror(errno) << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--visual") != args.end()) return HandOverToVisual(argv);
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
