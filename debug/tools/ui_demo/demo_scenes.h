#pragma once
// The scenes of kt-ui-demo, the developer's showcase of the Qt Quick host.
//
// Each demo scene is a QML file whose root is a DemoSceneRoot subclass; the program loads one
// by name and calls its Go once it is on screen. Adding a scene is one class, one QML file and
// one line in RegisterDemoScenes.

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/host/host.h"
#include "engine/scheduler.h"
#include "foundation/asset_bundle_service.h"
#include "foundation/routine_runner.h"
#include "audio/kt_audio_service.h"

namespace kt::demo {

// A card of the demo: a face, a back, and the angles that tilt and flip it in 3D.
class DemoCard : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(double tiltX READ tiltX WRITE setTiltX NOTIFY anglesChanged)
    Q_PROPERTY(double tiltY READ tiltY WRITE setTiltY NOTIFY anglesChanged)
    Q_PROPERTY(double flip READ flip WRITE setFlip NOTIFY anglesChanged)
    Q_PROPERTY(bool faceUp READ faceUp NOTIFY anglesChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
public:
    double tiltX() const { return _tiltX; }
    double tiltY() const { return _tiltY; }
    double flip() const { return _flip; }
    // The face shows while the flip turns it less than a quarter turn away from the viewer.
    bool faceUp() const;
    void setTiltX(double v) { _tiltX = v; emit anglesChanged(); }
    void setTiltY(double v) { _tiltY = v; emit anglesChanged(); }
    void setFlip(double v) { _flip = v; emit anglesChanged(); }
    QString title() const { return _title; }
    void setTitle(const QString& t) { _title = t; emit titleChanged(); }
signals:
    void anglesChanged();
    void titleChanged();

private:
    double _tiltX = 0, _tiltY = 0, _flip = 0;
    QString _title;
};

class DemoSceneRoot : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
public:
    // Starts the scene's behaviour; the host outlives the scene.
    virtual void Go(QuickHost& host) = 0;
    QString status() const { return _status; }
signals:
    void statusChanged();

protected:
    void SetStatus(const QString& s) { _status = s; emit statusChanged(); }

private:
    QString _status;
};

// One card that tilts and flips, a tween sequence, a scroll view that scrolls itself, and a row
// of buttons the gamepad (or the arrow keys) moves along.
class CardDemoSceneRoot : public DemoSceneRoot {
    Q_OBJECT
    Q_PROPERTY(QString lastPressed READ lastPressed NOTIFY pressedChanged)
public:
    void Go(QuickHost& host) override;
    QString lastPressed() const { return _lastPressed; }
    Q_INVOKABLE void press(const QString& name);
signals:
    void pressedChanged();

private:
    void MoveFocus(bool right);
    QuickHost* _host = nullptr;
    QString _lastPressed;
    int _hook = 0;
};

// Many cards moving at once: the frame-rate benchmark's scene.
class CardFieldSceneRoot : public DemoSceneRoot {
    Q_OBJECT
    Q_PROPERTY(int cardCount READ cardCount WRITE setCardCount NOTIFY cardCountChanged)
public:
    void Go(QuickHost& host) override;
    int cardCount() const { return _cardCount; }
    void setCardCount(int n) { _cardCount = n; emit cardCountChanged(); }
    // Places the cards inside the scene as it is now and starts their loops afresh; Go does it,
    // and so does every change of the scene's size (a card's path must stay on screen).
    void LayOut();
signals:
    void cardCountChanged();

private:
    QuickHost* _host = nullptr;
    int _cardCount = 60;
};

// The presentation kit's gallery: every card kind in every set's frame, icons and rich text, a
// curved banner, a keyframe rig and particle bursts. The kit's services are on the engine.
class GallerySceneRoot : public DemoSceneRoot {
    Q_OBJECT
public:
    void Go(QuickHost& host) override;
    // Seconds of the host's time between two bursts; paused time bursts nothing.
    static constexpr double kBurstInterval = 1.0;

private:
    double _nextBurst = 0;
};

// The game's controls style, every control in every state.
class StyleSheetSceneRoot : public DemoSceneRoot {
    Q_OBJECT
public:
    void Go(QuickHost& host) override;
};

struct DemoScene {
    QString name;
    QUrl url;
    const QMetaObject* rootType;
    QString description;
};

// Registers the QML types and adds every demo scene to the host's registry; returns the list.
std::vector<DemoScene> RegisterDemoScenes(SceneRegistry& registry);

// The demo's sound, bound as the game binds it: the silent service under "/noaudio", otherwise
// the game's service over the manager `openDevice` gives (a silent manager when it gives none),
// playing the "audio" bundle. Install Service() with the kit so that the gallery's rigs play
// their sound events. The kit's rigs use the service until the host's engine is gone, so it is
// made before the host and outlives it; AttachTo lets the host's frames run its loading and move
// its delayed plays and fades.
class DemoAudio {
public:
    DemoAudio(const std::vector<std::string>& args, IPlayerPrefs& prefs,
              const std::function<std::unique_ptr<IAudioManager>()>& openDevice,
              AssetBundleService::Settings bundles = {});
    DemoAudio(const DemoAudio&) = delete;
    DemoAudio& operator=(const DemoAudio&) = delete;

    void AttachTo(QuickHost& host);
    IAudioService* Service() const { return _binding.service.get(); }
    WaitSignal& Ready() { return _binding.async->Ready(); }

private:
    RoutineScheduler _scheduler;
    RoutineRunner _runner{_scheduler};
    TamberTechGlobalSettings _settings;
    AssetBundleService _bundles;
    AudioBinding _binding;
};

}  // namespace kt::demo
