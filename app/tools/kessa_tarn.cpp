// The game program.
//
//   kessa-tarn [--size WxH] [--variant desktop|phone] [--splash SECONDS] [--dev]
//              [--settings FILE] [--data DIR] [--seed N] [/noaudio] [/loadfile=PATH]
//   --seed N    every game started from the set-up has seed N (and the seat order it gives)
//       instead of the clock's: the same game every run
//
// Deployment settings (telemetry endpoints and keys, store ids, support address) come only from
// the --settings file; without one nothing is sent anywhere. The pictures, start-up figures and
// walks of the program are its developer's driver's (kessa-tarn-dev), which links what a
// player's program does not: the test library's input and whole seeded games.

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/game_program.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

#include "app/app_module.h"
#include "audio/sdl_audio_manager.h"

using namespace kt;

int main(int argc, char** argv) {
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
