#pragma once
// The Qt Quick host: one application context for everything on screen.
//
// A QuickHost owns, for its lifetime, the frame driver and its Time, the routine scheduler, the
// tween runner, routines owned by objects, input, the screen, the QML engine (with the platform
// variant's file selectors), the scene registry and loader, and (unless headless) the one
// QQuickWindow whose content item holds the scene container. Nothing of it is process-wide:
// tests create several hosts side by side, each stepped by hand.
//
// The frame's phases run in this order (see FrameDriver): input, scene creation, tweens,
// routines, per-frame services, end of frame. A shown host is driven by its window's frames
// (basic render loop, one frame per refresh or at the target frame rate); a headless one only
// by FrameDriver::Step.
//
// The QGuiApplication is the program's (or the test harness's); PrepareApplication sets what
// must be set before it is created.

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

#include "ui/host/frame_driver.h"
#include "ui/host/input.h"
#include "ui/host/object_routines.h"
#include "ui/host/scene_registry.h"
#include "ui/host/screen.h"
#include "ui/host/time.h"
#include "ui/host/tween.h"
#include "engine/scheduler.h"

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace kt {

struct HostOptions {
    PlatformVariant variant = PlatformVariant::Desktop;
    // Without a window the scene container is a free item: scenes load and run, nothing draws.
    bool window = true;
    QSize windowSize{1280, 720};
    QString title = QStringLiteral("Kessa Tarn");
    // Gamepads through SDL2; off, the input has no gamepad source until one is set.
    bool gamepads = true;
    // Milliseconds of each frame given to creating scenes.
    int sceneCreationBudgetMs = 8;
};

class QuickHost : public QObject {
    Q_OBJECT
public:
    // Before the QGuiApplication exists: the basic render loop (one predictable frame per step)
    // and, on the offscreen platform, the software scene graph (tests grab windows without GL).
    static void PrepareApplication();
    // Selects the game's Qt Quick Controls style when the program carries it (it comes with the
    // presentation kit) and none was asked for in QT_QUICK_CONTROLS_STYLE. It must run before
    // any engine imports QtQuick.Controls; PrepareApplication and the host's constructor call it.
    static bool SelectControlsStyle();
    static constexpr const char* kControlsStyle = "Tarn";
    // Registers the engine's QML types (once per process; the QML type system is global).
    static void RegisterQmlTypes();

    explicit QuickHost(HostOptions options = {}, QObject* parent = nullptr);
    ~QuickHost() override;

    Time& time() { return _time; }
    RoutineScheduler& scheduler() { return _scheduler; }
    TweenRunner& tweens() { return _tweens; }
    FrameDriver& frames() { return *_frames; }
    ObjectRoutines& routines() { return *_routines; }
    InputSystem& input() { return *_input; }
    IScreen& screen() { return *_screen; }
    // Replaces the screen (a FakeScreen in tests).
    void SetScreen(std::unique_ptr<IScreen> screen) { _screen = std::move(screen); }
    SceneRegistry& scenes() { return _registry; }
    SceneLoader& loader() { return *_loader; }
    QQmlEngine& engine() { return *_engine; }
    QQuickWindow* window() const { return _window.get(); }
    QQuickItem* container() const { return _container; }
    PlatformVariant variant() const { return _options.variant; }
    // The form the front end's screens take, which every layout reads as `phoneForm`: by default
    // PhoneForm of the variant and the window's first size; the application sets the platform's
    // own answer where it knows one (a phone, not a tablet).
    bool phoneForm() const { return _phoneForm; }
    void SetPhoneForm(bool phone);

    // Shows the window and lets its frames drive the host.
    void Show();
    // After Show, before the first scene: draws frames of one item of each kind scenes draw,
    // hidden under the window's colour, so the renderer prepares its shaders and pipelines then
    // and not in a scene's first frame (with a software renderer that is a quarter of a second).
    // False when the window is not shown or no frame came within `timeoutMs`.
    bool WarmUpRenderer(int timeoutMs = 2000);

private:
    HostOptions _options;
    bool _phoneForm = false;
    Time _time;
    RoutineScheduler _scheduler;
    TweenRunner _tweens{_time};
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QQuickItem> _freeContainer;
    QQuickItem* _container = nullptr;
    std::unique_ptr<FrameDriver> _frames;
    std::unique_ptr<ObjectRoutines> _routines;
    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<IScreen> _screen;
    SceneRegistry _registry;
    std::unique_ptr<SceneLoader> _loader;
};

}  // namespace kt
