#pragma once
// The screenshot service of development builds.
//
// On the "Tools_Screenshot" action (or when asked from the command line) it captures the
// current screen at each target size in every supported language, and files the pictures by
// language and size:
//
//   <root>/<Language>/<W>x<H>/<product>_<Language>_<W>x<H> - <N>.png
//
// The window is set to the target size divided by the scale (by default the screen's device
// pixel ratio, so a grab is the picture at full size), and put back to its size and mode after
// the run, also when the run fails part-way. N counts up from the pictures
// already in the folder, so runs add pictures and never overwrite one. While a run goes on the
// host's time stands still (animations and timed waits pause); afterwards the time scale is
// restored, also when the run fails part-way, so a failed run never leaves the game frozen or
// the service refusing every later press.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "foundation/async_service.h"

class QQuickWindow;

namespace kt {

class ILocalisationService;
class IScreen;
class InputSystem;
class RoutineRunner;
class Time;
enum class TBSystemLanguage : int32_t;

class ScreenshotService final : public AsyncService {
public:
    static constexpr const char* kAction = "Tools_Screenshot";

    struct Options {
        std::vector<QSize> targetResolutions{{1242, 2208}, {2048, 2732}, {1124, 2436}};
        // Device pixels per logical pixel of the pictures; 0: the screen's own ratio, so the
        // window is grabbed at the picture's full size and never enlarged.
        int scale = 0;
        QString rootPath;  // the data folder + "/../Screenshots" in the game
        QString productName = QStringLiteral("KessaTarn");
        // Frames to wait after a change of size and of language, for the layout and texts.
        int framesAfterResize = 3;
        int framesAfterLanguage = 3;
    };
    // A capture under way: a wait object that ends when the picture was saved or failed.
    struct CaptureResult {
        bool done = false;
        bool ok = false;
        bool keepWaiting() const { return !done; }
        static std::shared_ptr<CaptureResult> Finished(bool ok);
    };
    // Starts saving a picture of the screen at `size` to `path`.
    using Capture = std::function<std::shared_ptr<CaptureResult>(const QString& path, QSize size)>;

    // `localisation` may be null: the pictures are then of the current texts, filed as English.
    ScreenshotService(RoutineRunner& runner, ILocalisationService* localisation, InputSystem& input,
                      IScreen& screen, Time& time, Capture capture, Options options);

    // A capture of `window`: its grab, enlarged to the size asked for. The grab waits until the
    // frame is over (a window cannot be rendered from inside its own frame).
    static Capture GrabWindow(QQuickWindow* window);

    // The per-frame tick: starts a run on the action, unless one is going on.
    void Tick();
    // Starts a run now (the command line's way); null while one is going on.
    RoutineJobPtr TakeScreenshots();
    bool InProgress() const { return _screenshotInProgress; }
    // The pictures the last run saved, in order.
    const QStringList& Saved() const { return _saved; }

    // The next picture's path for a size and language; creates the folder. Throws
    // std::runtime_error when the folder cannot be made.
    QString GetFilePath(const QString& rootPath, int width, int height, const QString& language) const;

private:
    Routine TakeScreenshot();

    RoutineRunner& _runner;
    ILocalisationService* _localisation;
    InputSystem& _input;
    IScreen& _screen;
    Time& _time;
    Capture _capture;
    Options _options;
    bool _screenshotInProgress = false;
    QStringList _saved;
};

}  // namespace kt
