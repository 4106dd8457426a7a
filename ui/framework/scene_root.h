#pragma once
// The entry point of every scene the scene director loads.
//
// A scene's QML file has one root item, a SceneRoot subclass. The director creates the scene,
// then runs the root's SceneInit: it waits for the root's asynchronous services, then runs the
// three start stages in order
//
//   PreGo        plain set-up, the parameter (if any) already in place
//   GoRoutine    a routine, run to its end: where a root adds its sub-scenes and waits for them
//   Go           the root is complete; from now on RunUpdate is called once per frame
//
// and finally triggers Ready. A root that needs an argument receives it through SceneInitT: the
// argument is in `parameter` before PreGo runs.
//
// The curtains tell the root of a new root scene when they start and finish opening over it
// (LoadTransitionInBegin / LoadTransitionInComplete); the UI holds back some animations while
// `loadTransitioningIn` is true.
//
// Unload runs once, when the director takes an initialised root's scene away (or when the root
// is destroyed otherwise), never for a root whose start did not finish.
//
// Scene names follow the root's class: the class name without its namespace and without its last
// four characters ("KTTitleSceneRoot" lives in the scene "KTTitleScene").

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <vector>

#include "engine/routine.h"
#include "foundation/async_service.h"

namespace kt {

class SceneRoot : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool running READ IsRunning NOTIFY runningChanged)
    Q_PROPERTY(bool loadTransitioningIn READ IsLoadTransitioningIn NOTIFY loadTransitionChanged)
    Q_PROPERTY(bool transitioning READ IsTransitioning WRITE SetTransitioning NOTIFY
                   transitioningChanged)
    Q_PROPERTY(QVariant parameter READ Parameter NOTIFY parameterChanged)
public:
    explicit SceneRoot(QQuickItem* parent = nullptr);
    ~SceneRoot() override;

    // Waits until SceneInit has finished; lets go too when the root is destroyed first (the
    // waiter then finds its handle null).
    struct ReadyWait {
        QPointer<SceneRoot> root;
        bool keepWaiting() const { return root && !root->_initialised; }
    };
    ReadyWait Ready() { return {this}; }

    // The services the root waits for before it starts (none by default).
    void SetAsyncServices(std::vector<IAsyncService*> services) { _asyncServices = std::move(services); }

    Routine SceneInit();
    Routine SceneInitT(QVariant parameter);

    bool IsRunning() const { return _running; }
    bool IsInitialised() const { return _initialised; }
    bool IsLoadTransitioningIn() const { return _isLoadTransitioningIn; }
    bool IsTransitioning() const { return _isTransitioning; }
    void SetTransitioning(bool value);
    const QVariant& Parameter() const { return _parameter; }

    void LoadTransitionInBegin();
    void LoadTransitionInComplete();

    // Called once per frame by the director; runs RunUpdate while the root runs.
    void Tick();
    // Called by the director before it takes the root's scene away; runs Unload once, and only
    // for an initialised root.
    void NotifyUnloading();

signals:
    void runningChanged();
    void loadTransitionChanged();
    void transitioningChanged();
    void parameterChanged();

protected:
    virtual void PreGo() {}
    virtual Routine GoRoutine();
    virtual void Go() {}
    virtual void RunUpdate() {}
    virtual void OnLoadTransitionInComplete() {}
    virtual void Unload() {}

private:
    std::vector<IAsyncService*> _asyncServices;
    QVariant _parameter;
    bool _running = false;
    bool _initialised = false;
    bool _unloaded = false;
    bool _isLoadTransitioningIn = false;
    bool _isTransitioning = false;
};

// The class name of a root type without its namespace ("kt::KTTitleSceneRoot" gives
// "KTTitleSceneRoot").
QString RootTypeName(const QMetaObject& type);
template <class T>
QString RootTypeName() {
    return RootTypeName(T::staticMetaObject);
}
// The scene a root type lives in: its name less the four characters of "Root". The rule counts
// characters; it does not check the ending.
QString SceneNameOf(const QString& rootTypeName);
// True when `object`'s class is `rootTypeName` or derives from it.
bool IsRootOfType(const QObject* object, const QString& rootTypeName);

}  // namespace kt
