// Pictures of the framework's dialogs and panels for people to look at.
//
//   kt-ui-dialogs-demo --scene dialog|settings|faq|friends [--variant desktop|phone]
//                      [--size WxH] [--screenshots DIR]
//
// "dialog": a yes/no question over a board. "settings": the settings controls with the stored
// values shown. "faq": the help carousel on its sections, then on an answer. "friends": the
// invitation list over a fake friends service, two friends ticked, one offline.

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>

#include "ui/debug/screenshot_script.h"
#include "ui/debug/screenshot_service.h"
#include "ui/host/frame_rate_service.h"
#include "ui/host/host.h"
#include "ui/host/termination.h"
#include "ui/kit/theme/theme.h"
#include "foundation/localisation_service.h"
#include "foundation/player_prefs.h"
#include "foundation/routine_runner.h"
#include "ui/framework/dialogs/dialog_service.h"
#include "ui/framework/dialogs/dialogs_module.h"
#include "ui/framework/dialogs/help.h"
#include "ui/framework/friends/avatar_fetcher.h"
#include "ui/framework/friends/friend_list.h"
#include "ui/framework/friends/testing/fake_friends_service.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/layout/resolution.h"
#include "ui/framework/scene_director.h"
#include "ui/framework/settings/settings.h"
#include "ui/framework/settings/testing/fixed_localisation.h"

using namespace kt;

namespace {

// A file that can't be opened or parsed gives an empty object rather than ending the run; the
// localise function in main then shows each key between asterisks.
QJsonObject Texts() {
    QFile f(QStringLiteral(KT_SOURCE_DIR "/assets/bundles/locale/en.json"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Avatars painted from the friend's name: no network in a picture run.
struct PaintedAvatars : IAvatarFetcher {
    // Answers inside the call: `cb` runs before Fetch returns, so a cell has its picture at once
    // and no Poll is needed. Both colours come from the hash of the address, so friends with
    // different addresses can be told apart.
    uint64_t Fetch(const QString& url, Callback cb) override {
        QImage image(96, 96, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const uint h = qHash(url);
        // The remainder keeps the hue in the 0 to 359 that fromHsv takes. A hash of 1000 gives hue
        // 280 here, and 1000 / 7 = 142 gives hue 142 for the inner shapes.
        p.setBrush(QColor::fromHsv(int(h % 360), 120, 200));
        p.setPen(Qt::NoPen);
        p.drawEllipse(0, 0, 96, 96);
        p.setBrush(QColor::fromHsv(int((h / 7) % 360), 90, 240));
        p.drawEllipse(26, 14, 44, 44);
        // This ellipse reaches down to 62 + 60 = 122, past the picture's 96 rows, so only its
        // upper part shows, as shoulders under the head.
        p.drawEllipse(12, 62, 72, 60);
        // Painting ends before the picture is handed on, so the callback gets a finished image
        // that no painter still holds.
        p.end();
        cb(image, {});
        // By the interface's rule 0 means that the callback has already run, so the cell keeps no
        // ticket and has nothing to cancel.
        return 0;
    }
    void Cancel(uint64_t) override {}
};

// A desktop whose display offers the common sizes (the offscreen platform reports none).
struct DemoDisplay : IDisplay {
    QSize window;
    Resolution CurrentResolution() const override { return {1920, 1080, 60}; }
    std::vector<Resolution> SupportedResolutions() const override {
        // 1920x1080 is listed at both 60 and 50, so a size alone does not identify an entry.
        return {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}, {1920, 1080, 50}, {2560, 1440, 60}};
    }
    std::vector<QSize> NativeSizes() const override { return {{1920, 1080}}; }
    bool FullScreen() const override { return false; }
    // Does nothing, so a stored resolution or screen mode can't change the size of the window
    // being pictured.
    void Apply(QSize, ScreenMode) override {}
};

// Loads a QML file and hangs its root item under `parent`. The qrc addresses used here load
// synchronously, so create can follow at once. On failure the QML errors go to stderr and the
// result is null, which the scenes in main turn into exit code 1.
QQuickItem* Create(QuickHost& host, const QUrl& url, QQuickItem* parent) {
    QQmlComponent component(&host.engine(), url);
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    item->setParentItem(parent);
    item->setParent(parent);  // owned by its parent too: a visual parent alone never deletes it
    return item;
}

// Without `avatar` the address stays empty, which sends the cell down its other path, the store's
// pictures. Ids and user ids differ on purpose: friend 1 has user id 7001. The address may hold a
// space, as for "Rowan Ashby", because PaintedAvatars only hashes it.
FriendEntry Friend(int id, const char* name, bool online, bool avatar) {
    FriendEntry f;
    f.Id = id;
    f.uId = 7000 + id;
    f.Name = name;
    f.Online = online;
    if (avatar) f.Avatar = std::string("https://avatars.example/") + name + ".png";
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    // Held in a named local so that it lives until main returns; a discarded result would be
    // destroyed at the end of this statement.
    const auto endOnSignal = kt::TerminationSignals::QuitApplicationOnSignal();
    const kt::Theme theme;
    theme.Apply(app);  // the palette and font the controls style draws with
    // The QML types must be registered before any QML that imports their modules is loaded, so
    // these calls come ahead of the host and the scenes.
    QuickHost::RegisterQmlTypes();
    RegisterDialogTypes();
    RegisterFriendListTypes();

    QCommandLineParser cli;
    QCommandLineOption sceneOpt("scene", "dialog, settings, faq or friends.", "name", "dialog");
    QCommandLineOption variantOpt("variant", "desktop, phone, or auto (by the window's size).", "variant", "auto");
    QCommandLineOption sizeOpt("size", "The window's size.", "WxH", "1920x1080");
    QCommandLineOption shotsOpt("screenshots", "Save pictures into DIR and quit.", "dir");
    cli.addOptions({sceneOpt, variantOpt, sizeOpt, shotsOpt});
    cli.addHelpOption();
    // Ends the process by itself for --help or an unknown option, before any window exists.
    cli.process(app);
    const QString scene = cli.value(sceneOpt);

    HostOptions options;
    options.gamepads = false;
    const auto size = cli.value(sizeOpt).split('x');
    // "393x852" splits into two parts and sets 393 by 852. A text with any other number of parts,
    // such as "1920", leaves the host's default size.
    if (size.size() == 2) options.windowSize = {size[0].toInt(), size[1].toInt()};
    // Comes after the size has been read, because "auto" picks the variant from it. Exit code 2
    // stands for a bad command line, 1 for a scene that could not be built.
    if (!ParseVariantFor(cli.value(variantOpt), options.windowSize, options.variant)) {
        std::fprintf(stderr, "unknown variant %s\n", qPrintable(cli.value(variantOpt)));
        return 2;
    }
    QuickHost host(options);
    // Every frame advances time by the same step, so the point a fade has reached in a picture
    // does not depend on how fast the machine draws.
    host.frames().SetFixedDelta(1.0 / 60);
    RegisterDialogScenes(host.scenes());

    RoutineRunner runner(host.scheduler());
    runner.Initialize();
    ScreenshotService::Options shotOptions;
    // The picture at the window's full device size: 393x852 under QT_SCALE_FACTOR=3 is 1179x2556.
    shotOptions.targetResolutions = {(QSizeF(options.windowSize) * host.screen().DevicePixelRatio()).toSize()};
    shotOptions.rootPath = cli.isSet(shotsOpt) ? cli.value(shotsOpt) : QStringLiteral("Screenshots");
    // Scene and variant are part of the name, so pictures of different scenes can be told apart in
    // one folder.
    shotOptions.productName = QStringLiteral("kt-ui-dialogs_%1_%2").arg(scene, QLatin1String(VariantName(options.variant)));
    ScreenshotService screenshots(runner, nullptr, host.input(), host.screen(), host.time(),
                                  ScreenshotService::GrabWindow(host.window()), shotOptions);
    screenshots.Initialize();
    // The hook keeps a reference to the local `screenshots`, so no frame may run once main has
    // begun to destroy its locals.
    host.frames().AddHook(FrameDriver::Phase::Update, [&] { screenshots.Tick(); });

    const QJsonObject texts = Texts();
    SceneDirector director(host);
    InputContextManager focus;
    DialogContext context(host, focus);
    // A key with no text, or whose value is not a string, shows as itself: "quit" becomes
    // "*quit*", easy to spot in a picture. `texts` is captured by reference and must outlive
    // `context`.
    context.localise = [&](const QString& key) { return texts.value(key).toString("*" + key + "*"); };
    host.loader().SetServices({{"director", QVariant::fromValue<QObject*>(&director)},
                               {"dialogContext", QVariant::fromValue<QObject*>(&context)}});
    DialogService dialogs(director, host);
    LocalStoragePlayerPrefs prefs(nullptr);
    prefs.SetInt("enable_fast_mode", 1);
    FrameRateService fps(runner, prefs, host.frames(), host.tweens(), host.input(), true);
    fps.Initialize();
    PaintedAvatars avatars;
    testing::FakeFriendsService friends;
    // Keeps the settings controllers alive while the script runs; they are made inside a branch
    // and would otherwise end with it. Declared after `prefs` and `fps`, it is destroyed before
    // them.
    std::vector<std::unique_ptr<QObject>> controls;
    DemoDisplay display;
    testing::FixedLocalisation languages(runner);
    std::unique_ptr<ResolutionManager> resolutions;

    // What happens when (seconds); an empty step takes a picture.
    std::vector<ScreenshotStep> steps;
    // These two are declared out here because the steps capture them by reference and run after
    // the scene's branch has ended. The QPointer turns null if the help scene is destroyed, which
    // the steps check.
    QPointer<HelpRoot> help;
    InvitableFriendsList* list = nullptr;

    if (scene == "dialog") {
        QQuickItem* board = Create(host, QUrl("qrc:/kt/dialogs-demo/BoardDemo.qml"), host.container());
        if (!board) return 1;
        // `board` is captured by value: it is local to this branch, which is over when the step
        // runs. The question opens at 0.1 and the picture follows at 1.6, leaving 1.5 seconds for
        // it to settle.
        steps.push_back({0.1, [&, board] {
            dialogs.RunChoiceDialog(board, "Leave the game?",
                                    "The computer takes over your seat and the game goes on without you.",
                                    std::nullopt, std::nullopt, false);
        }});
        steps.push_back({1.6, {}});
    } else if (scene == "settings") {
        auto* panel = qobject_cast<DesktopSettingsUI*>(Create(host, QUrl("qrc:/kt/dialogs-demo/SettingsDemo.qml"), host.container()));
        if (!panel) return 1;
        panel->SetServices({nullptr, &fps, &languages, &prefs});
        // The qualified call runs the base class's set-up, which the plain Init on the next line
        // would not name. Both need the services set above.
        panel->SettingsUI::Init();
        panel->Init();
        auto fast = std::make_unique<FastModeController>(prefs, FindItem(panel, "fastMode"));
        auto particles = std::make_unique<ParticlesController>(prefs, FindItem(panel, "particles"));
        auto perf = std::make_unique<PerformanceModeController>(fps, FindItem(panel, "performance"));
        fast->Start();
        particles->Start();
        perf->Start();
        resolutions = std::make_unique<ResolutionManager>(display, prefs);
        resolutions->Initialize();
        // Stored after the manager's Initialize and before the controller below is made from the
        // same prefs. The size is one that DemoDisplay offers.
        prefs.SetInt(ResolutionManager::SELECTED_SCREEN_MODE_PREF, 3);
        prefs.SetString(ResolutionManager::SELECTED_RESOLUTION_PREF, "1600x900");
        // Lives only to the end of this branch: its values are copied into the controls, and no
        // step may refer to it.
        DisplayResolutionController resolutionPanel(*resolutions, prefs, display, context.localise);
        if (QQuickItem* combo = FindItem(panel, "resolution")) {
            // The list goes in before the index, which is a position in it.
            combo->setProperty("model", resolutionPanel.ResolutionOptions());
            combo->setProperty("currentIndex", resolutionPanel.SelectedResolution());
        }
        if (QQuickItem* windowed = FindItem(panel, "windowed")) windowed->setProperty("checked", resolutionPanel.Windowed());
        controls.push_back(std::move(fast));
        controls.push_back(std::move(particles));
        controls.push_back(std::move(perf));
        steps.push_back({0.5, {}});
    } else if (scene == "faq") {
        auto op = director.AddNewScene("HelpRoot");
        // AddNewScene hands back an operation rather than the scene, so the root is fetched later.
        // `op` is captured by value because it is local to this branch.
        steps.push_back({0.8, [&, op] { help = op->RootAs<HelpRoot>(); }});
        steps.push_back({1.5, {}});
        // Clicks follow the first picture, so that one still shows the sections. This opens the
        // first section; the step at 2.2 opens its second entry, so the section needs at least
        // two.
        steps.push_back({1.6, [&] {
            if (!help) return;
            help->Carousel()->Main()->Items()[0]->OnPointerClick();
        }});
        steps.push_back({2.2, [&] {
            if (!help) return;
            help->Carousel()->Section()->Items()[1]->OnPointerClick();
        }});
        steps.push_back({3.0, {}});
    } else if (scene == "friends") {
        QQuickItem* screen = Create(host, QUrl("qrc:/kt/dialogs-demo/FriendsDemo.qml"), host.container());
        if (!screen) return 1;
        list = qobject_cast<InvitableFriendsList*>(Create(host, QUrl("qrc:/kt/friends/FriendList.qml"), FindItem(screen, "listSlot")));
        if (!list) return 1;
        // The host has to be set before SetFriendsService, which starts no refresh without one.
        // The null store means that friends 4 and 5, who have no address, stay without a picture.
        list->SetHost(&host, {&host.tweens(), &avatars, nullptr});
        friends.next = {Friend(1, "Rowan Ashby", true, true), Friend(2, "Wren", true, true),
                        Friend(3, "Moss Carter", false, true), Friend(4, "Kit", true, false),
                        Friend(5, "Juniper Vale", false, false), Friend(6, "Bramble", true, true)};
        steps.push_back({0.1, [&] { list->SetFriendsService(&friends); }});
        steps.push_back({0.9, [&] {
            auto cells = list->Cells();
            // Index 3 is the highest used below, so at least four cells must be showing. The ticks
            // go to Wren and Kit.
            if (cells.size() > 3) {
                cells[1]->Toggle()->setProperty("checked", true);
                cells[3]->Toggle()->setProperty("checked", true);
            }
        }});
        steps.push_back({1.4, {}});
    } else {
        std::fprintf(stderr, "unknown scene %s\n", qPrintable(scene));
        return 2;
    }

    // The steps run in here, so everything they capture by reference has to be a local of main
    // that is still alive.
    return RunScreenshotScript(app, host, screenshots, std::move(steps));
}
