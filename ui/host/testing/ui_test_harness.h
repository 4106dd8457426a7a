#pragma once
// A harness for tests of UI classes.
//
// EnsureApplication creates the one QGuiApplication of a test program (on the offscreen
// platform, with the basic render loop and the software scene graph) the first time it is
// called. UiTestHost is a QuickHost stepped by hand with a fixed delta: each Step lets queued
// Qt events run (file loading, deferred deletes) and then runs one frame, so a test sees exact
// timelines. GrabPng saves a picture of a window for people to look at; tests never compare
// pixels.

#include <QString>

#include <functional>

#include "ui/host/host.h"

class QQuickWindow;

namespace kt::testing {

void EnsureApplication();

class UiTestHost {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit UiTestHost(HostOptions options = Defaults());
    static HostOptions Defaults();

    QuickHost& host() { return _host; }
    QuickHost* operator->() { return &_host; }

    // One frame (queued events first).
    void Step(double delta = kFrame);
    void Steps(int frames, double delta = kFrame);
    // Steps until `done` or `maxFrames` have passed, with a millisecond of real time between
    // frames for work on Qt's own threads (compiling QML files); true when done.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Shows the window (not driven by it: the test still steps) and waits until it is exposed.
    bool ShowWindow();

private:
    QuickHost _host;
};

// Renders `window` and saves it as PNG at `path`; false (logged) when it could not.
bool GrabPng(QQuickWindow* window, const QString& path);

}  // namespace kt::testing
