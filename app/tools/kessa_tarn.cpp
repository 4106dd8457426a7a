// The game program.
//
//   kessa-tarn [--size WxH] [--variant desktop|phone] [--splash SECONDS] [--dev]
//              [--settings FILE] [--data DIR] [--seed N] [/noaudio] [/loadfile=PATH]
//   --help, --version   print and quit (no display needed); without a display the program says
//       how to play the text-mode front end instead and exits with status 3
//   --seed N    every game started from the set-up has seed N (and the seat order it gives)
//       instead of the clock's: the same game every run
//
// Deployment settings (telemetry endpoints and keys, store ids, support address) come only from
// the --settings file; without one nothing is sent anywhere. The pictures, start-up figures and
// walks of the program are its developer's driver's (kessa-tarn-dev), which links what a
// player's program does not: the test library's input and whole seeded games. Asked for one of
// them (--walk, --shot, --measure), this program hands its whole command line to the driver that
// lies beside it in the same folder, where a developer's build puts it; a player's install has
// none, and says so.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/game_program.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QStringList>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "app/app_module.h"
#include "audio/sdl_audio_manager.h"

using namespace kt;

namespace {

// The developer driver's options; the rest of the command line is the game's own.
bool AsksForTheDriver(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        for (std::string_view option : {"--walk", "--shot", "--measure"}) {
            if (a == option || (a.size() > option.size() && a.substr(0, option.size()) == option &&
                                a[option.size()] == '=')) {
                return true;
            }
        }
    }
    return false;
}

// Runs kessa-tarn-dev from this program's own folder (never a search of PATH) in this process,
// with the same arguments; returns only when it cannot.
int RunTheDriver(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path driver = ec ? std::filesystem::path() : self.parent_path() / "kessa-tarn-dev";
    if (!driver.empty() && std::filesystem::exists(driver, ec)) {
        argv[0] = const_cast<char*>(driver.c_str());
        ::execv(driver.c_str(), argv);
        std::fprintf(stderr, "kessa-tarn: could not start %s: %s\n", driver.c_str(), std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr,
                 "kessa-tarn: --walk, --shot and --measure are the developer driver's, kessa-tarn-dev, which "
                 "is not beside this program\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksForTheDriver(argc, argv)) return RunTheDriver(argv);
    // --help and --version, and a machine without a display, before the window system starts.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    EarlyCommandLine early;
    early.program = QStringLiteral("kessa-tarn");
    early.addOptions = [](QCommandLineParser& cli) { GameCommandLine().AddTo(cli); };
    early.needsWindow = [](const QCommandLineParser&) { return true; };
    if (const std::optional<int> settled = early.Settle(arguments)) return *settled;
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterAppTypes();

    QCommandLineParser cli;
    const GameCommandLine game;
    game.AddTo(cli);
    cli.addHelpOption();
    cli.process(app);
    GameProgramSettings settings;
    settings.source = KT_SOURCE_DIR;
    if (const std::string error = game.Read(cli, settings); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    settings.platform.openAudioDevice = [] { return std::unique_ptr<IAudioManager>(SdlAudioManager::Open()); };
    GameProgram program(std::move(settings));
    if (!program.Start()) return 1;
    return app.exec();
}
