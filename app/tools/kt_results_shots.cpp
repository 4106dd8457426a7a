// Pictures of the results of a finished four-seat game of every set (leaders and amulets on):
// the standings, the winner's deck page and its Tarn-card page.
//
//   kt-results-shots [--size WxH] [--seed N] --screenshots DIR
//
// A window taller than wide and of a phone's size shows the phone layouts (a taller one, a tablet's,
// the wide ones). Saves DIR/results_<screen>_<size>.png for
// the screens "standings", "deck" and "tarns".

#include "app/game_table.h"  // first: the rules headers before Qt's
#include "setup/game_setup.h"
#include "rules/player.h"
#include "rules/scoring.h"
#include "ui/cards/views/card_view_services.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>

#include "app/app_module.h"
#include "app/results_screen.h"
#include "ui/framework/dialogs/dialog_root.h"
#include "ui/framework/input_context_manager.h"
#include "ui/host/host.h"
#include "ui/host/object_routines.h"
#include "ui/kit/theme/theme.h"

using namespace kt;

namespace {

// A whole game of computer seats, seat 0 then named as the player's.
ResultsScreenParams PlayedGame(GameTable& table, int32_t seed, std::unique_ptr<GameControllerRunner>& runner) {
    DrawnGame drawn;
    drawn.Seats = 4;
    drawn.Seed = seed;
    drawn.Sets = table.BuiltSets();
    drawn.Leaders = true;
    drawn.Amulets = true;
    auto config = MakeGameConfig(drawn, 0, nullptr);
    runner = std::make_unique<GameControllerRunner>(table.BaseCatalogue(), table.RunnerServices());
    GameControllerRunner::UnrollIterator(runner->RunController(config, TutorialType::NONE, {}, nullptr));
    GameControllerRunner::UnrollIterator(runner->GameRoutine());
    auto own = std::make_shared<GameConfig>(*config);
    own->Players[0] = std::make_shared<GamePlayerConfig>(*own->Players[0]);
    own->Players[0]->Type = ePlayerType::Human;
    own->Players[0]->PlayerName = "You";
    runner->State()->Config = own;
    runner->State()->Players[0].Config = own->Players[0];
    return {runner->State(), runner->PersistentState(), 1514.0, {}};
}

}  // namespace

int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterAppTypes();

    QCommandLineParser cli;
    QCommandLineOption sizeOpt("size", "The window's size.", "WxH", "1920x1080");
    QCommandLineOption seedOpt("seed", "The game's seed.", "n", "29");
    QCommandLineOption shotsOpt("screenshots", "Where the pictures go.", "dir", "results-shots");
    cli.addOptions({sizeOpt, seedOpt, shotsOpt});
    cli.addHelpOption();
    cli.process(app);

    HostOptions options;
    const auto size = cli.value(sizeOpt).split('x');
    if (size.size() == 2) options.windowSize = {size[0].toInt(), size[1].toInt()};
    const bool phone = options.windowSize.height() > options.windowSize.width();
    options.variant = phone ? PlatformVariant::Phone : PlatformVariant::Desktop;
    options.gamepads = false;
    Theme theme;  // before the host: the screens read it until the host takes them down
    QuickHost host(options);
    host.frames().SetFixedDelta(1.0 / 60);
    theme.Apply(app);
    host.engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);

    InputContextManager focus;
    DialogContext dialogs(host, focus);
    std::unique_ptr<GameTable> table;
    try {
        table = std::make_unique<GameTable>(host, theme, dialogs, KT_SOURCE_DIR);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the sets or the looks could not be read: %s\n", e.what());
        return 1;
    }
    // The layouts' texts, from the same texts the card views read.
    FrontEnd frontEnd;
    frontEnd.host = &host;
    frontEnd.text = [&table](const QString& key) {
        return QString::fromStdString(table->Cards().texts(key.toStdString()));
    };
    host.engine().setProperty("ktFrontEnd", QVariant::fromValue<QObject*>(&frontEnd));

    std::unique_ptr<GameControllerRunner> runner;
    const ResultsScreenParams params = PlayedGame(*table, cli.value(seedOpt).toInt(), runner);

    // The phone's standings on a phone only: an upright tablet has the room for the wide ones.
    const QString file = host.phoneForm() ? QStringLiteral("KTResultsScreenMobile") : QStringLiteral("KTResultsScreen");
    QQmlComponent component(&host.engine(), QUrl(QStringLiteral("qrc:/kt/app/%1.qml").arg(file)));
    auto* screen = qobject_cast<KTResultsScreenRoot*>(component.create());
    if (!screen) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    screen->setParentItem(host.container());
    screen->setParent(host.container());
    ResultsServices services;
    services.cards = &table->Cards();
    services.time = &host.time();
    services.start = [&host, screen](Routine r, const char* name) { host.routines().Start(screen, std::move(r), name); };
    services.toTitle = [](OpenTitleDialog) {};
    screen->SetServices(services);
    host.routines().Start(screen, screen->SceneInitT(QVariant::fromValue(params)), "results");
    host.Show();

    struct Shot {
        const char* name;
        double at;  // seconds of the clock
    };
    const Shot shots[] = {{"standings", 2.6}, {"deck", 4.8}, {"tarns", 6.0}};
    std::size_t next = 0;
    int exitCode = 0;
    const int winner = Scoring::CalcResults(*params.FinalState).front().PlayerIdx;
    QObject::connect(&host.frames(), &FrameDriver::frameFinished, &app, [&](qint64) {
        const double t = host.time().unscaledTime();
        if (next == 1 && t > 2.8 && !screen->DeckDialog()->IsOpen()) screen->OnShowPlayerDeck(winner);
        if (next == 2 && t > 5.0 && screen->DeckDialog()->DeckPageOn()) screen->DeckDialog()->OnTarnsToggled(true);
        if (next >= std::size(shots) || t < shots[next].at) return;
        QDir().mkpath(cli.value(shotsOpt));
        const QString path = QStringLiteral("%1/results_%2_%3.png").arg(cli.value(shotsOpt), shots[next].name, cli.value(sizeOpt));
        const QImage image = host.window()->grabWindow();
        if (image.isNull() || !image.save(path, "PNG")) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(path));
            exitCode = 1;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
        if (++next == std::size(shots)) app.quit();
    });
    app.exec();
    delete screen;
    if (runner && runner->Controller()) runner->Controller()->Free();
    return exitCode;
}
