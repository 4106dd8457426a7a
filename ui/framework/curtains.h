#pragma once
// The curtains: a full-screen cover every change of root scene goes through.
//
// The curtains live in a scene of their own, loaded once by the CurtainsController and kept
// across every scene change. A change (ChangeScene, or ChangeSceneT with the new root's
// parameter) runs on the curtains' own object, so it outlives the screen it replaces:
//
//   1. the input focus stack is emptied and the virtual cursor's input switched off;
//   2. the curtains close over the old screen, OnStartLoading runs while it is covered;
//   3. the director loads the new root scene and the change waits for its op;
//   4. the new root hears LoadTransitionInBegin; a parameterised change (a heavy screen, as the
//      game) then waits for two steady frames, or 4 s at most, so the opening does not stutter;
//   5. the curtains open, `changeFinished` reports the requested root type and the time the
//      change took (also published as a ChangeSceneMessage on the "SceneDirector" channel);
//   6. the change ends, the root hears LoadTransitionInComplete, input comes back on.
//
// A new root that fails to load (or times out in the director) does not leave the screen
// covered: the curtains load the fallback root scene, show `message`, and open over it.
// A change asked for while another runs is queued behind it (logged), never dropped.
//
// CurtainsScene is abstract: subclasses draw the cover (KTCurtainsRoot, curtains_root.h).

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "engine/scheduler.h"
#include "foundation/pubsub.h"

namespace kt {

class QuickHost;
class SceneDirector;
class InputContextManager;
class VirtualCursorModule;
class SceneRoot;

inline constexpr const char* kSceneDirectorChannel = "SceneDirector";

struct CurtainServices {
    QuickHost* host = nullptr;
    SceneDirector* director = nullptr;
    InputContextManager* focus = nullptr;       // may be null
    VirtualCursorModule* cursor = nullptr;      // may be null
    PubSubService* pubSub = nullptr;            // may be null
    // The text of a key (the flavour texts of the loading screen); none: the key itself.
    std::function<QString(const QString&)> localise = nullptr;
};

class CurtainsScene : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool transitioning READ Transitioning NOTIFY transitioningChanged)
    Q_PROPERTY(QString message READ Message NOTIFY messageChanged)
public:
    static constexpr int kSteadyFramesWanted = 2;
    static constexpr double kSteadyWaitLimit = 4.0;
    static constexpr double kSteadyTolerance = 0.005;

    explicit CurtainsScene(QQuickItem* parent = nullptr);

    virtual void Setup(const CurtainServices& services);

    RoutineJobPtr ChangeScene(const QString& rootType);
    RoutineJobPtr ChangeSceneT(const QString& rootType, QVariant parameter);
    RoutineJobPtr Open();
    // Null when already closed.
    RoutineJobPtr Close();
    bool Transitioning() const { return _queued > 0; }
    bool IsClosed() const { return _isClosed; }
    // The root type loaded when a change's root fails to load; empty: none (the curtains open
    // over whatever is left, with the message).
    void SetFallbackScene(const QString& rootType) { _fallback = rootType; }
    // Why the last change did not reach its screen; empty after a change that did.
    const QString& Message() const { return _message; }
    // The requested root type of the last finished change.
    const QString& LastChangeName() const { return _lastChange; }

signals:
    void transitioningChanged();
    void messageChanged();
    void changeFinished(const QString& rootType, double seconds);

protected:
    virtual Routine OnStartLoading() = 0;
    virtual Routine OpenRoutine() = 0;
    virtual Routine CloseRoutine() = 0;
    virtual void DoLayout() {}

    const CurtainServices& services() const { return _services; }

private:
    RoutineJobPtr StartChange(const QString& rootType, QVariant parameter, bool parameterised);
    Routine ChangeRoutine(QString rootType, QVariant parameter, bool parameterised, int ticket);
    Routine WaitForSteadyFrames();
    void SetMessage(const QString& message);

    CurtainServices _services;
    bool _isClosed = false;
    int _queued = 0;       // changes accepted and not finished
    int _nextTicket = 0;   // changes run in the order they were asked for
    int _serving = 0;
    QString _fallback;
    QString _message;
    QString _lastChange;
};

// Loads the curtains scene once and hands requests to it.
class CurtainsController : public QObject {
    Q_OBJECT
public:
    // Starts loading `sceneName` (additively) at once; `services` go to the curtains once loaded.
    CurtainsController(const QString& sceneName, const CurtainServices& services,
                       QObject* parent = nullptr);
    ~CurtainsController() override;
    bool IsReady() const { return _scene != nullptr; }
    // True when the load failed (logged); requests then return null.
    bool Failed() const { return _failed; }
    CurtainsScene* Scene() const { return _scene; }

    RoutineJobPtr ChangeScene(const QString& rootType);
    RoutineJobPtr ChangeSceneT(const QString& rootType, QVariant parameter);
    RoutineJobPtr Open();
    RoutineJobPtr Close();
    bool Transitioning() const { return _scene && _scene->Transitioning(); }
    // Destroys the curtains at once.
    void Dispose();

private:
    Routine LoadRoutine(QString sceneName);
    CurtainServices _services;
    QPointer<CurtainsScene> _scene;
    bool _failed = false;
    RoutineJobPtr _load;
};

}  // namespace kt
