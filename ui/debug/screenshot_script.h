#pragma once
// A scripted picture run for the demo tools: steps at given times of the host's clock, each an
// action or (a step without one) a round of screenshots; when the last step is done the saved
// pictures are listed and the application quits.

#include <QSize>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QGuiApplication;

namespace kt {

class QuickHost;
class ScreenshotService;

struct ScreenshotStep {
    double at = 0;                // seconds of the host's time
    std::function<void()> action; // none: take the screenshots
};

// Shows the host's window and runs the steps on its frames. Returns the exit code: non-zero
// when no picture was saved or the run took longer than `timeoutSeconds` of host time.
int RunScreenshotScript(QGuiApplication& app, QuickHost& host, ScreenshotService& screenshots,
                        std::vector<ScreenshotStep> steps, double timeoutSeconds = 15);

// The same run on a screenshot service of its own that saves each round at the window's full
// device size (`windowSize` times the screen's pixel ratio) under `rootPath` ("Screenshots"
// when empty), the pictures named after `productName`.
int RunWindowScreenshotScript(QGuiApplication& app, QuickHost& host, QSize windowSize, const QString& rootPath,
                              const QString& productName, std::vector<ScreenshotStep> steps,
                              double timeoutSeconds = 15);

}  // namespace kt
