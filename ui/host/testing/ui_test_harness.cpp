#include "ui/host/testing/ui_test_harness.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTest>
#include <QThread>

#include <chrono>

#include "engine/log.h"
#include "foundation/testing/patience.h"

namespace kt::testing {

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QuickHost::PrepareApplication();
    // Lives until the program ends; held by a static so it is never reported as a leak.
    static int argc = 1;
    static char name[] = "kt-ui-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

HostOptions UiTestHost::Defaults() {
    HostOptions o;
    o.gamepads = false;
    o.windowSize = {800, 600};
    // A scene is created in the frame its files are ready, however long that takes: a slice of
    // real time a frame would take more frames (more game time) on a busier machine.
    o.sceneCreationBudgetMs = 60'000;
    return o;
}

UiTestHost::UiTestHost(HostOptions options) : _host((EnsureApplication(), std::move(options))) {}

void UiTestHost::Step(double delta) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    _host.frames().Step(delta);
}

void UiTestHost::Steps(int frames, double delta) {
    for (int i = 0; i < frames; ++i) Step(delta);
}

bool UiTestHost::StepUntil(const std::function<bool()>& done, int maxFrames) {
    const auto patience = std::chrono::steady_clock::now() + test::kPatience;
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        // Files compile on the QML loader's thread. No frame (no game time) passes while they
        // do, so a busy machine, which compiles them more slowly, sees the timeline a quick one
        // sees; the tests' patience bounds a compile that never ends.
        while (_host.loader().AnyCompiling() && std::chrono::steady_clock::now() < patience) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::msleep(1);
        }
        Step();
        if (!done()) QThread::msleep(1);
    }
    return done();
}

bool UiTestHost::ShowWindow() {
    QQuickWindow* w = _host.window();
    if (!w) return false;
    w->show();
    w->requestActivate();
    return QTest::qWaitForWindowExposed(w, int(kt::test::kPatience.count()));
}

bool GrabPng(QQuickWindow* window, const QString& path) {
    if (!window) return false;
    const QImage image = window->grabWindow();
    if (image.isNull() || !image.save(path, "PNG")) {
        Log::Error("Could not save a picture of the window to " + path.toStdString());
        return false;
    }
    return true;
}

}  // namespace kt::testing
