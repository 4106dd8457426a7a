#pragma once
// The game program as it starts: its command line, the window's host with the theme, the scenes
// and the input bindings, the platform the services start from, and the boot screen that makes
// them. The shipped program (kessa-tarn) reads its command line into the settings and runs the
// program as it is; a developer's driver changes the settings before the start and watches the
// frames after it, over the very same program.

#include "app/app_context.h"

#include <QCommandLineOption>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>

#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

class QCommandLineParser;

namespace kt {

class BootSceneRoot;

struct GameProgramSettings {
    HostOptions host;
    AppPlatform platform;
    // The shortest splash, in seconds.
    double minSplashTime = 6.5;
    // The folder holding "assets" (the input bindings, the card looks and bundles).
    std::filesystem::path source;
};

// The game's own options: --size, --variant, --splash, --dev, --settings, --data, --seed and the
// switches (/noaudio, /loadfile=PATH).
class GameCommandLine {
public:
    GameCommandLine();
    void AddTo(QCommandLineParser& cli) const;
    // The settings the parsed options give, over `settings` (the audio device and the source
    // folder are the caller's). An error text for a bad value, else empty.
    std::string Read(const QCommandLineParser& cli, GameProgramSettings& settings) const;
    // The --size value as given ("1920x1080").
    QString Size(const QCommandLineParser& cli) const;

private:
    QCommandLineOption _size, _variant, _splash, _dev, _settings, _data, _seed, _server;
};

class GameProgram {
public:
    // The QGuiApplication and the program's QML types must exist (RegisterAppTypes).
    explicit GameProgram(GameProgramSettings settings);
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Creates and starts the boot screen and shows the window; false, with the reason on the
    // error output, when the boot screen's layout does not load.
    bool Start();

    QuickHost& Host() { return _host; }
    const GameProgramSettings& Settings() const { return _settings; }
    // The boot screen while it lives (it goes at the first change of scene).
    BootSceneRoot* Boot() const;
    // The services, once the boot screen has made them (null before).
    AppContext* Context() const { return _context.get(); }

private:
    GameProgramSettings _settings;
    Theme _theme;  // before the host: the screens read it until the host takes them down
    QuickHost _host;
    QPointer<BootSceneRoot> _boot;
    std::unique_ptr<AppContext> _context;
};

}  // namespace kt
