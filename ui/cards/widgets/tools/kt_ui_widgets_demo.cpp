// Pictures of the game widgets for people to look at.
//
//   kt-ui-widgets-demo --scene tooltip-corner|setup [--size WxH] [--screenshots DIR]
//
// "tooltip-corner": a long tooltip shown for a pointer in the bottom-right corner of the screen,
// where it must fold back onto the screen. "setup": the game set-up options panel as the leader
// of an online room sees it (turn timer on, two sets enabled); a portrait size gets the phone
// scale.

#include "expansions/all_sets/all_sets.h"  // first: the rules headers before Qt

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/localisation_service.h"
#include "foundation/routine_runner.h"
#include "ui/cards/widgets/area_menu.h"
#include "ui/cards/widgets/card_widgets.h"
#include "ui/cards/widgets/game_config_ui.h"
#include "ui/cards/widgets/tooltip.h"
#include "ui/debug/screenshot_script.h"
#include "ui/debug/screenshot_service.h"
#include "ui/host/host.h"
#include "ui/kit/theme/theme.h"

using namespace kt;

namespace {

// The shipped English texts, for the panel's set names.
class EnglishTexts final : public ILocalisationService {
public:
    // The path is under the source tree, so the demo needs that tree at run time. Parsing runs
    // with exceptions off: a missing or broken file gives a value that isn't an object, and the
    // demo goes on with keys in place of texts.
    explicit EnglishTexts(RoutineRunner& runner) : ILocalisationService(runner) {
        std::ifstream in(KT_SOURCE_DIR "/assets/bundles/locale/en.json");
        _texts = Json::parse(in, nullptr, false);
        if (!_texts.is_object()) std::fprintf(stderr, "the English texts do not read: the keys are shown\n");
    }
    bool TextExistsForKey(const std::string& key) const override { return _texts.is_object() && _texts.contains(key); }
    // The existence test must come first, since operator[] on a non-const Json would insert a null
    // for a missing key and throw if the file had not parsed. A key whose value isn't a string is
    // returned as it is, like an unknown one.
    std::string GetText(const std::string& key) override {
        return TextExistsForKey(key) && _texts[key].is_string() ? _texts[key].get<std::string>() : key;
    }
    // The parameters are ignored, so a text that takes values is shown without them filled in.
    std::string GetText(const std::string& key, const std::vector<LocaleParam>&) override { return GetText(key); }
    void SetLanguage(TBSystemLanguage) override {}
    TBSystemLanguage CurrentLanguage() const override { return TBSystemLanguage::English; }
    std::vector<TBSystemLanguage> GetSupportedLanguages() const override { return {TBSystemLanguage::English}; }

private:
    Json _texts;
};

// Twelve card shapes in two rows of six, 6 * 150 + 5 * 28 = 1040 wide. The widgets go into the
// item named "overlay", which z: 10 keeps above the grid; main finds it by that name, so the two
// must change together.
constexpr const char* kBackdrop = R"(
import QtQuick
Rectangle {
    anchors.fill: parent
    gradient: Gradient {
        GradientStop { position: 0; color: "#1d2a22" }
        GradientStop { position: 1; color: "#0e1411" }
    }
    Grid {
        anchors.centerIn: parent
        columns: 6
        spacing: 28
        opacity: 0.35
        Repeater {
            model: 12
            Rectangle { width: 150; height: 210; radius: 12; color: "#2c3a30"; border.color: "#b8945a"; border.width: 2 }
        }
    }
    Item { objectName: "overlay"; anchors.fill: parent; z: 10 }
}
)";

// With empty data the layout is loaded from url; otherwise data is compiled and url only serves as
// its address. The item gets parent as both its visual parent, without which it would not be
// drawn, and its owner, which deletes it. On failure the QML errors are printed and null is
// returned, so callers must check.
QQuickItem* Create(QuickHost& host, const QUrl& url, const QByteArray& data, QQuickItem* parent) {
    QQmlComponent component(&host.engine());
    if (data.isEmpty())
        component.loadUrl(url);
    else
        component.setData(data, url);
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    item->setParentItem(parent);
    item->setParent(parent);
    return item;
}

// The leader's side of a room: enough for the panel to show its online controls.
struct DemoRoom : IGameConfigRoom {
    bool IsLeader() const override { return true; }
    void SendGameConfigOptions(const GameConfigOptions&) override {}
    // Answers within the call, so a panel that waits for the refresh goes on at once.
    void RefreshGameConfigOptions(std::function<void()> done) override {
        if (done) done();
    }
};

}  // namespace

// Type registration precedes the first layout, since QML can't create a type it doesn't know. The
// exit code is 1 when a layout fails to load, 2 for an unknown scene, and otherwise what the
// script returns.
int main(int argc, char** argv) {
    QuickHost::PrepareApplication();
    QGuiApplication app(argc, argv);
    QuickHost::RegisterQmlTypes();
    RegisterCardWidgetTypes();

    QCommandLineParser cli;
    QCommandLineOption sceneOpt("scene", "tooltip-corner or setup.", "name", "setup");
    QCommandLineOption sizeOpt("size", "The window's size.", "WxH", "1920x1080");
    QCommandLineOption shotsOpt("screenshots", "Save pictures into DIR and quit.", "dir");
    cli.addOptions({sceneOpt, sizeOpt, shotsOpt});
    cli.addHelpOption();
    // Handles --help and unknown options by itself and ends the program there.
    cli.process(app);
    const QString scene = cli.value(sceneOpt);

    HostOptions options;
    options.gamepads = false;
    const auto size = cli.value(sizeOpt).split('x');
    // "390x844" gives a window 390 wide and 844 high. Text that doesn't split into two parts at an
    // x leaves the host's default size.
    if (size.size() == 2) options.windowSize = {size[0].toInt(), size[1].toInt()};
    // A square window counts as landscape and gets the desktop variant.
    const bool portrait = options.windowSize.height() > options.windowSize.width();
    options.variant = portrait ? PlatformVariant::Phone : PlatformVariant::Desktop;
    Theme theme;  // outlives the host's engine, whose bindings read it to the end
    QuickHost host(options);
    // Each frame advances the clock by a sixtieth of a second however long it took to draw, which
    // keeps the animations alike from run to run.
    host.frames().SetFixedDelta(1.0 / 60);
    theme.Apply(app);
    // Has to be set before the first Create, because the layouts look up "theme" by this name as
    // their bindings are evaluated.
    host.engine().rootContext()->setContextProperty(QStringLiteral("theme"), &theme);

    RoutineRunner runner(host.scheduler());
    runner.Initialize();
    EnglishTexts texts(runner);
    ScreenshotService::Options shotOptions;
    // One target of the window's own size at scale 1, so the pictures match the window.
    shotOptions.targetResolutions = {options.windowSize};
    shotOptions.scale = 1;
    shotOptions.rootPath = cli.isSet(shotsOpt) ? cli.value(shotsOpt) : QStringLiteral("Screenshots");
    // The scene is part of the name, which keeps pictures of both scenes apart in one directory.
    shotOptions.productName = QStringLiteral("kt-ui-widgets_%1").arg(scene);
    ScreenshotService screenshots(runner, nullptr, host.input(), host.screen(), host.time(),
                                  ScreenshotService::GrabWindow(host.window()), shotOptions);
    screenshots.Initialize();
    // The service does its work from this hook, frame by frame. The lambda holds it by reference,
    // so no frame may run once main has left this scope.
    host.frames().AddHook(FrameDriver::Phase::Update, [&] { screenshots.Tick(); });

    QQuickItem* backdrop = Create(host, QUrl("qrc:/kt/widgets-demo/Backdrop.qml"), kBackdrop, host.container());
    if (!backdrop) return 1;
    QQuickItem* overlay = backdrop->findChild<QQuickItem*>(QStringLiteral("overlay"));
    const QSizeF screen(options.windowSize);
    // The phone layouts are drawn for a narrow reference screen and scaled up to the device.
    CanvasScalerSettings phoneScale;
    phoneScale.uiScaleMode = CanvasScalerSettings::ScaleMode::ScaleWithScreenSize;
    phoneScale.referenceResolution = {600, 1066};
    // Only the setup panel uses this factor; the tooltip scene doesn't apply it.
    const double scale = portrait ? ComputeCanvasScale(phoneScale, screen, screen, 0).scaleFactor : 1.0;

    std::vector<ScreenshotStep> steps;
    // Declared outside the branch because the panel is given its address and is still alive while
    // the script runs at the end of main.
    DemoRoom room;
    if (scene == "tooltip-corner") {
        // The phone host's file selector picks the phone form.
        auto* tip = qobject_cast<UITooltip*>(Create(host, QUrl("qrc:/kt/card-widgets/UITooltip.qml"), {}, overlay));
        if (!tip) return 1;
        // At 1920x1080 this is (1914, 1074), too near both edges for the panel to fit right of or
        // below it.
        const QPointF pointer(screen.width() - 6, screen.height() - 6);
        tip->Setup(host, [pointer] { return pointer; });
        // Show waits in a step so that it runs under the script, with frames turning to carry its
        // fade, and not during set-up.
        steps.push_back({0.1, [tip] {
            tip->Show(QStringLiteral("Canopy Explorer"),
                      QStringLiteral("<b>Harvest:</b> draw cards from your deck onto your field until you have "
                                     "drawn three Forest cards. Each Forest card drawn this way yields one extra "
                                     "mana."));
        }});
        steps.push_back({0.8, {}});
    } else if (scene == "setup") {
        auto* panel = qobject_cast<KTGameConfigUI*>(Create(host, QUrl("qrc:/kt/card-widgets/KTGameConfigUI.qml"), {}, overlay));
        if (!panel) return 1;
        panel->setScale(scale);
        // Scaling doesn't change width() or height(). Because it grows from the centre, the
        // position computed from the unscaled size still centres the panel: one 800 wide on a 1920
        // screen sits at x = 560 at any scale.
        panel->setTransformOrigin(QQuickItem::Center);
        panel->setSize({panel->implicitWidth(), panel->implicitHeight()});
        panel->setPosition({(screen.width() - panel->width()) / 2, (screen.height() - panel->height()) / 2});
        panel->Setup({&host, nullptr, &texts, 60, 120, CardSetsOf(SetModules())});
        panel->EnableOnlineMode(&room, {});
        // The first set and the last, which has the most options.
        const auto& sets = panel->OfferedSets();
        if (!sets.empty()) {
            // Enabling sets and online mode comes after the first sizing, so the size set above
            // may no longer fit the contents.
            panel->ToggleSet(sets.front()->Flag, true);
            panel->ToggleSet(sets.back()->Flag, true);
        }
        panel->UpdateOptionsUI();
        // Reads the implicit size again and centres the panel anew, once frames have let the
        // layout settle. Without this it would keep the size taken before its options changed.
        steps.push_back({0.4, [panel, screen] {
            panel->setSize({panel->implicitWidth(), panel->implicitHeight()});
            panel->setPosition({(screen.width() - panel->width()) / 2, (screen.height() - panel->height()) / 2});
        }});
        steps.push_back({0.6, {}});
    } else {
        std::fprintf(stderr, "unknown scene %s\n", qPrintable(scene));
        return 2;
    }

    return RunScreenshotScript(app, host, screenshots, std::move(steps));
}
