#include "ui/debug/screenshot_script.h"

#include <QGuiApplication>

#include <cstdio>

#include "foundation/routine_runner.h"
#include "ui/debug/screenshot_service.h"
#include "ui/host/host.h"

namespace kt {

int RunScreenshotScript(QGuiApplication& app, QuickHost& host, ScreenshotService& screenshots,
                        std::vector<ScreenshotStep> steps, double timeoutSeconds) {
    std::size_t next = 0;
    RoutineJobPtr shotJob;
    int exitCode = 0;
    QObject::connect(&host.frames(), &FrameDriver::frameFinished, &app, [&](qint64) {
        const double t = host.time().time();
        if (shotJob && shotJob->Running()) return;
        shotJob.reset();
        while (next < steps.size() && t >= steps[next].at) {
            ScreenshotStep& step = steps[next++];
            if (step.action) {
                step.action();
                continue;
            }
            shotJob = screenshots.TakeScreenshots();
            break;
        }
        if (next >= steps.size() && !shotJob) {
            for (const auto& path : screenshots.Saved()) std::printf("saved %s\n", qPrintable(path));
            if (screenshots.Saved().isEmpty()) exitCode = 1;
            app.quit();
        }
        if (t > timeoutSeconds) {
            exitCode = 1;
            app.quit();
        }
    });
    host.Show();
    const int rc = app.exec();
    return exitCode ? exitCode : rc;
}

int RunWindowScreenshotScript(QGuiApplication& app, QuickHost& host, QSize windowSize, const QString& rootPath,
                              const QString& productName, std::vector<ScreenshotStep> steps, double timeoutSeconds) {
    RoutineRunner runner(host.scheduler());
    runner.Initialize();
    ScreenshotService::Options options;
    options.targetResolutions = {(QSizeF(windowSize) * host.screen().DevicePixelRatio()).toSize()};
    options.rootPath = rootPath.isEmpty() ? QStringLiteral("Screenshots") : rootPath;
    options.productName = productName;
    ScreenshotService screenshots(runner, nullptr, host.input(), host.screen(), host.time(),
                                  ScreenshotService::GrabWindow(host.window()), options);
    screenshots.Initialize();
    const int hook = host.frames().AddHook(FrameDriver::Phase::Update, [&] { screenshots.Tick(); });
    const int rc = RunScreenshotScript(app, host, screenshots, std::move(steps), timeoutSeconds);
    host.frames().RemoveHook(hook);
    return rc;
}

}  // namespace kt
