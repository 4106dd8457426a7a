#include "ui/debug/screenshot_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QImage>
#include <QQuickWindow>

#include <stdexcept>

#include "engine/log.h"
#include "ui/host/input.h"
#include "ui/host/screen.h"
#include "ui/host/time.h"
#include "engine/waits.h"
#include "foundation/localisation.h"
#include "foundation/localisation_service.h"
#include "foundation/routine_runner.h"

#include <algorithm>

namespace kt {

ScreenshotService::ScreenshotService(RoutineRunner& runner, ILocalisationService* localisation,
                                     InputSystem& input, IScreen& screen, Time& time,
                                     Capture capture, Options options)
    : AsyncService(runner), _runner(runner), _localisation(localisation), _input(input),
      _screen(screen), _time(time), _capture(std::move(capture)), _options(std::move(options)) {
    if (_options.scale < 0) _options.scale = 0;
    if (_localisation) DependsOn(*_localisation);
}

std::shared_ptr<ScreenshotService::CaptureResult> ScreenshotService::CaptureResult::Finished(bool ok) {
    auto r = std::make_shared<CaptureResult>();
    r->done = true;
    r->ok = ok;
    return r;
}

ScreenshotService::Capture ScreenshotService::GrabWindow(QQuickWindow* window) {
    QPointer<QQuickWindow> w(window);
    return [w](const QString& path, QSize size) {
        auto result = std::make_shared<CaptureResult>();
        QTimer::singleShot(0, QCoreApplication::instance(), [w, path, size, result] {
            result->done = true;
            if (!w) return;
            QImage image = w->grabWindow();
            if (image.isNull()) return;
            if (image.size() != size) {
                image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            result->ok = image.save(path, "PNG");
        });
        return result;
    };
}

void ScreenshotService::Tick() {
    if (_input.GetButtonDown(kAction) && !_screenshotInProgress) TakeScreenshots();
}

RoutineJobPtr ScreenshotService::TakeScreenshots() {
    if (_screenshotInProgress) return nullptr;
    return _runner.Run(TakeScreenshot(), "TakeScreenshot");
}

QString ScreenshotService::GetFilePath(const QString& rootPath, int width, int height,
                                       const QString& language) const {
    const QString folder = QStringLiteral("%1/%2/%3x%4").arg(rootPath, language).arg(width).arg(height);
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder)) {
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    }
    auto name = [&](int n) {
        return QStringLiteral("%1_%2_%3x%4 - %5.png")
            .arg(_options.productName, language)
            .arg(width)
            .arg(height)
            .arg(n);
    };
    // One more than the files there; past any number already taken, so that a picture removed
    // by hand never makes the next run overwrite a later one.
    int n = static_cast<int>(dir.entryList(QDir::Files).size()) + 1;
    while (dir.exists(name(n))) ++n;
    return folder + "/" + name(n);
}

Routine ScreenshotService::TakeScreenshot() {
    Log::Info("== Capturing Screenshot ==");
    _screenshotInProgress = true;
    _saved.clear();
    const double timeScale = _time.timeScale();
    _time.setTimeScale(0);
    std::vector<TBSystemLanguage> languages;
    if (_localisation) languages = _localisation->GetSupportedLanguages();
    if (languages.empty()) languages.push_back(TBSystemLanguage::English);

    const QSize sizeBefore = _screen.Size();
    const WindowMode modeBefore = _screen.Mode();
    const double scale = _options.scale > 0 ? _options.scale : std::max(1.0, _screen.DevicePixelRatio());
    bool failed = false;
    for (const QSize& target : _options.targetResolutions) {
        if (failed) break;
        _screen.SetResolution((QSizeF(target) / scale).toSize(), WindowMode::Windowed);
        co_await WaitForFrames(_options.framesAfterResize + 1);
        for (TBSystemLanguage language : languages) {
            if (_localisation) _localisation->SetLanguage(language);
            co_await WaitForFrames(_options.framesAfterLanguage + 1);
            const QString name = QString::fromStdString(
                LanguageExtensions::Name(language).value_or("English"));
            QString path;
            try {
                path = GetFilePath(_options.rootPath, target.width(), target.height(), name);
            } catch (const std::exception& e) {
                Log::Error(std::string("Screenshot run failed: ") + e.what());
                failed = true;
                break;
            }
            auto result = _capture ? _capture(path, target) : CaptureResult::Finished(false);
            co_await result;
            if (!result->ok) {
                Log::Error("Screenshot run failed: cannot save " + path.toStdString());
                failed = true;
                break;
            }
            _saved << path;
            Log::Info("Saved screenshot to: " + path.toStdString());
        }
    }
    // The player's window as it was: the run is a picture, not a change of settings.
    if (modeBefore == WindowMode::FullScreenWindow || sizeBefore.isValid()) _screen.SetResolution(sizeBefore, modeBefore);
    _time.setTimeScale(timeScale);
    _screenshotInProgress = false;
}

}  // namespace kt
