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
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

class QCommandLineParser;

namespace kt {

// What the command line settles before the window system starts, so that it works on a machine
// without a display: --help and --version print and give 0, a command line that does not parse
// gives its error and 2, and a run that needs a window where there is no display says how to
// play without one and gives 3. None: the program goes on to start. `addOptions` adds the
// program's own options to the parser (GameCommandLine::AddTo and, for the developer's driver,
// its own); `needsWindow` tells from the parsed line whether this run opens a window of its own
// (the driver's pictures draw off screen). `getenv` reads the environment (tests give their own).
struct EarlyCommandLine {
    QString program;  // the name printed in the texts ("kessa-tarn")
    std::function<void(QCommandLineParser&)> addOptions;
    std::function<bool(const QCommandLineParser&)> needsWindow;
    std::function<const char*(const char*)> getenv = [](const char* name) { return std::getenv(name); };
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    std::optional<int> Settle(const QStringList& arguments) const;
    // A display to open a window on: X11's or Wayland's, or a Qt platform named outright.
    bool HasDisplay() const;
};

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
