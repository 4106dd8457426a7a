/*
 * Takes a command line to a running game window in two stages. Settle runs first and answers help,
 * version, a parse error or a missing display with an exit code. Read then copies the parsed
 * options into the settings that a GameProgram keeps. Its constructor prepares the host with
 * scenes, bindings and theme, and Start loads the boot scene, which calls back for the AppContext
 * built from those same settings.
 */
#include "app/game_table.h"  // first: the rules headers before Qt's
#include "app/game_program.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

#include <cstdio>

#include "app/app_module.h"
#include "app/boot.h"
#include "online/server_address.h"

namespace kt {

GameCommandLine::GameCommandLine()
    : _size("size", "The window's size.", "WxH", "1920x1080"),
      _variant("variant", "desktop or phone (default: phone for an upright window).", "variant", "desktop"),
      _splash("splash", "The shortest splash, in seconds.", "seconds", "6.5"),
      _dev("dev", "A development build's texts and error panel."),
      _settings("settings", "The deployment settings file.", "file"),
      _data("data", "The folder of the player's data.", "dir"),
      _seed("seed", "The seed of every game started from the set-up (default: the clock's).", "seed"),
      _server("server", "The room server of online play (default: the deployment's, else this machine's).",
              "ws[s]://HOST:PORT") {}

void GameCommandLine::AddTo(QCommandLineParser& cli) const {
    cli.addOptions({_size, _variant, _splash, _dev, _settings, _data, _seed, _server});
    // Declared for the help text only. The parser takes words that start with a slash as
    // positional arguments, and Read passes them on as they are.
    cli.addPositionalArgument("switches", "/noaudio, /loadfile=PATH");
}

QString GameCommandLine::Size(const QCommandLineParser& cli) const { return cli.value(_size); }

std::string GameCommandLine::Read(const QCommandLineParser& cli, GameProgramSettings& settings) const {
    HostOptions& host = settings.host;
    const auto size = cli.value(_size).split('x');
    // Only a value of exactly two parts replaces the caller's size: "1080x1920" gives width 1080
    // and height 1920.
    if (size.size() == 2) host.windowSize = {size[0].toInt(), size[1].toInt()};
    // Unless told, an upright window is a phone's screen: the phone layouts of the board fit it.
    const bool upright = host.windowSize.height() > host.windowSize.width();
    // Tests isSet rather than the value, because the option's default "desktop" would hide the
    // window's shape. With no --variant, 1080x1920 gives Phone, and a square window gives Desktop.
    host.variant = cli.isSet(_variant) ? (cli.value(_variant) == "phone" ? PlatformVariant::Phone : PlatformVariant::Desktop)
                   : upright           ? PlatformVariant::Phone
                                       : PlatformVariant::Desktop;
    // Without --splash this reads the option's default, so the caller's own minimum is overwritten
    // either way.
    settings.minSplashTime = cli.value(_splash).toDouble();

    AppPlatform& platform = settings.platform;
    platform.environment = cli.isSet(_dev) ? BuildEnvironment::Dev : BuildEnvironment::Production;
    for (const QString& a : cli.positionalArguments()) platform.arguments.push_back(a.toStdString());
    if (cli.isSet(_settings)) platform.settingsFile = cli.value(_settings).toStdString();
    if (cli.isSet(_data)) platform.dataFolder = cli.value(_data).toStdString();
    if (cli.isSet(_seed)) {
        // The flag tells a real seed of 0 from text that is no int, which also converts to 0. An
        // error returned from here on leaves the fields above already written.
        bool ok = false;
        const int seed = cli.value(_seed).toInt(&ok);
        if (!ok) return "--seed takes a whole number";
        platform.gameSeed = seed;
    }
    if (cli.isSet(_server)) {
        const std::string address = cli.value(_server).toStdString();
        // The parse is only a check: its string alternative is the error text, and the address is
        // stored as typed.
        if (const auto read = ParseServerAddress(address); std::holds_alternative<std::string>(read))
            return "--server: " + std::get<std::string>(read);
        platform.serverAddress = address;
    }
    return {};
}

bool EarlyCommandLine::HasDisplay() const {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        // A variable that is set but empty counts as absent, and an empty getenv function finds
        // none.
        const char* value = getenv ? getenv(name) : nullptr;
        if (value && *value) return true;
    }
    return false;
}

std::optional<int> EarlyCommandLine::Settle(const QStringList& arguments) const {
    QCommandLineParser cli;
    if (addOptions) addOptions(cli);
    const QCommandLineOption help(QStringList{"h", "help"}, "Print this help and quit.");
    const QCommandLineOption version("version", "Print the version and quit.");
    cli.addOptions({help, version});
    // Uses parse, not process, which would end the program itself on an error. A bad option beside
    // --help therefore gives the error and 2, not the help.
    if (!cli.parse(arguments)) {
        std::fprintf(err, "%s: %s\nTry %s --help\n", qPrintable(program), qPrintable(cli.errorText()), qPrintable(program));
        return 2;
    }
    if (cli.isSet(help)) {
        // The help text names the program from the application, which does not exist yet: the
        // usage line names it here.
        QString text = cli.helpText();
        // Everything from the first " [" is kept, so "Usage: x [options]" becomes "Usage:
        // kessa-tarn [options]". Text of another shape is printed unchanged.
        const qsizetype options = text.indexOf(QStringLiteral(" ["));
        if (text.startsWith(QStringLiteral("Usage: ")) && options > 0)
            text = QStringLiteral("Usage: ") + program + text.mid(options);
        std::fprintf(out, "%s", qPrintable(text));
        return 0;
    }
    if (cli.isSet(version)) {
        std::fprintf(out, "%s %s\n", qPrintable(program), kProgramVersion);
        return 0;
    }
    // An empty needsWindow skips the display check.
    if (needsWindow && needsWindow(cli) && !HasDisplay()) {
        std::fprintf(err,
                     "%s needs a display to open its window, and there is none (neither DISPLAY nor WAYLAND_DISPLAY "
                     "is set).\nWithout one, play the text-mode front end: kt-debug --seats 4 --humans 1 "
                     "(./scripts/play.sh picks it by itself).\n",
                     qPrintable(program));
        return 3;
    }
    return std::nullopt;
}

// The host is built from the member, since the parameter has been moved from by then; this relies
// on _settings being declared before _host.
GameProgram::GameProgram(GameProgramSettings settings) : _settings(std::move(settings)), _host(_settings.host) {
    RegisterAppScenes(_host.scenes());
    QString bindingsError;
    const auto bindings = _settings.source / "assets/input/bindings.json";
    // A failed load is reported and construction goes on.
    if (!_host.input().LoadBindingsFile(QString::fromStdString(bindings.string()), &bindingsError))
        std::fprintf(stderr, "input bindings: %s\n", qPrintable(bindingsError));
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) _theme.Apply(*app);
    _host.engine().rootContext()->setContextProperty(QStringLiteral("theme"), &_theme);
    // A factory set by the caller wins. The default one captures this program, so it must not be
    // called after the program is gone.
    if (!_settings.platform.makeGameTable)
        _settings.platform.makeGameTable = [this](QuickHost& h, DialogContext& d) {
            return std::make_unique<GameTable>(h, _theme, d, _settings.source);
        };
}

GameProgram::~GameProgram() = default;

BootSceneRoot* GameProgram::Boot() const { return _boot.data(); }

bool GameProgram::Start() {
    QQmlComponent component(&_host.engine(), QUrl(QString::fromUtf8(kBootSceneUrl)));
    auto* boot = qobject_cast<BootSceneRoot*>(component.create());
    if (!boot) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    _boot = boot;
    // The parent item places the scene in the window, while the QObject parent owns it; create()
    // leaves ownership to the caller.
    boot->setParentItem(_host.container());
    boot->setParent(_host.container());

    BootSceneRoot::Options options;
    options.minSplashTime = _settings.minSplashTime;
    options.productionTexts = _settings.platform.environment == BuildEnvironment::Production;
    boot->openUrl = [](const QString&) {};
    // The program owns the context and the boot scene only borrows it.
    boot->Start(_host, [this]() -> AppContext& {
        _context = std::make_unique<AppContext>(_host, _settings.platform);
        return *_context;
    }, options);
    _host.Show();
    return true;
}

}  // namespace kt
