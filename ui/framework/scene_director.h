#pragma once
// The one service that loads and unloads scenes.
//
// Every scene the director loads holds one SceneRoot (scene_root.h); the director creates the
// scene under the host's scene container, runs the root's SceneInit and hands the root to the
// caller through a SceneLoadOp, a wait object a routine can `co_await`.
//
//   * LoadNewRootScene replaces everything on screen (except trees kept across loads, such as
//     the curtains): each loaded root hears Unload, the scenes go, sceneChanged is raised with
//     the new scene's name, and the new root scene is loaded. Its op completes once the root has
//     run Go; the director keeps counting the loads the root started in its GoRoutine.
//   * AddNewScene adds a scene beside what is loaded (board views, dialogs, panels).
//   * Load jobs group routines by the object that started them; LoadingPercent is the share of
//     finished routines over all current jobs (1 with none), shown behind the curtains.
//
// Every op ends: a load that fails (unknown scene, broken file, a root of the wrong class, a
// start that throws) completes failed with its message, and a load that has not finished after
// the load time-out (real seconds) completes failed with "Timed out loading scene <name>". A
// scene that turns up after its time-out is taken away again.
//
// A SceneProvider picks the scene a requested root type is loaded from, so a platform can put
// its own variant of a screen (a phone layout) in place without the callers knowing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/routine.h"
#include "ui/host/scene_registry.h"
#include "engine/scheduler.h"
#include "ui/framework/scene_root.h"

namespace kt {

class FrameRateService;
class QuickHost;

enum class LayoutOrientation { Horizontal = 0, Vertical = 1 };

class SceneProvider {
public:
    // From now on `from` is loaded from the scene of `to` (a class deriving from `from`).
    // Throws std::logic_error "Override exists for <from>" when `from` has one already.
    void AddOverride(const QString& from, const QString& to);
    // The same, only while the screen has `orientation`; one per type.
    void AddAspectOverride(const QString& from, const QString& to, LayoutOrientation orientation);
    QString GetSceneOverride(const QString& rootType, LayoutOrientation current) const;

private:
    std::map<QString, QString> _overrides;
    std::map<QString, std::pair<QString, LayoutOrientation>> _aspectOverrides;
};

class SceneDirector : public QObject {
    Q_OBJECT
public:
    class SceneLoadOp {
    public:
        // The requested root type's name (not the override's).
        const QString& Name() const { return _name; }
        bool IsComplete() const { return _complete; }
        bool Failed() const { return _failed; }
        const QString& Error() const { return _error; }
        bool keepWaiting() const { return !_complete; }
        SceneRoot* Root() const { return _root; }
        template <class T>
        T* RootAs() const {
            return qobject_cast<T*>(_root.data());
        }

    private:
        friend class SceneDirector;
        QString _name;
        bool _complete = false;
        bool _failed = false;
        QString _error;
        QPointer<SceneRoot> _root;
    };
    using OpPtr = std::shared_ptr<SceneLoadOp>;
    using RootCallback = std::function<void(SceneRoot*)>;

    static constexpr double kDefaultLoadTimeout = 30.0;

    explicit SceneDirector(QuickHost& host, SceneProvider provider = {}, QObject* parent = nullptr);
    ~SceneDirector() override;

    void SwitchSceneProvider(SceneProvider provider) { _provider = std::move(provider); }
    void SetLoadTimeout(double seconds) { _loadTimeout = seconds; }
    // While any scene loads the frame rate is held at High (phones otherwise drop it while
    // nothing is touched, and the curtains' bar would stutter). Not owned; may be null.
    void SetFrameRateService(FrameRateService* service) { _fpsService = service; }
    int LoadsRunning() const { return _loadsRunning; }

    OpPtr LoadNewRootScene(const QString& rootType);
    OpPtr LoadNewRootSceneT(const QString& rootType, QVariant parameter);
    OpPtr AddNewScene(const QString& rootType);
    OpPtr AddNewSceneT(const QString& rootType, QVariant parameter);
    // AddNewScene counted as one routine of `initiator`'s load job; `callback` receives the root
    // (null when the load failed) before the routine leaves the job.
    void AddNewSceneAsync(QObject* initiator, const QString& rootType, RootCallback callback = {});
    void AddNewSceneAsyncT(QObject* initiator, const QString& rootType, QVariant parameter,
                           RootCallback callback = {});
    // Adds the scene, waits for it and for its root's Ready, then calls `callback`.
    Routine LoadSceneAsync(QString rootType, RootCallback callback);

    template <class T>
    OpPtr LoadNewRootScene() { return LoadNewRootScene(RootTypeName<T>()); }
    template <class T>
    OpPtr AddNewScene() { return AddNewScene(RootTypeName<T>()); }

    // Adds `routine` to `owner`'s load job (made on first use); `callback` runs when it ended,
    // before it leaves the job. A routine that throws leaves the job too (logged).
    void AddAsyncRoutine(QObject* owner, Routine routine, std::function<void()> callback = {});
    double LoadingPercent() const;
    bool IsLoadingComplete() const;
    bool IsLoadingComplete(QObject* initiator) const;
    Routine WaitForLoadComplete();
    Routine WaitForLoadComplete(QObject* initiator);

    // The scene the requested root type is loaded from, under the current provider and screen.
    QString SceneFor(const QString& rootType) const;
    LayoutOrientation Orientation() const;

signals:
    // A root-scene change is about to load `sceneName` (after the provider and the name rule).
    void sceneChanged(const QString& sceneName);

private:
    struct LoadJob {
        int total = 0;
        int running = 0;
    };
    using JobPtr = std::shared_ptr<LoadJob>;

    OpPtr Start(const QString& rootType, QVariant parameter, bool parameterised, bool rootChange);
    Routine RootChangeRoutine(OpPtr op, QVariant parameter, bool parameterised);
    Routine AddSceneRoutine(OpPtr op, QVariant parameter, bool parameterised);
    Routine JobEntry(JobPtr job, Routine routine, std::function<void()> callback);
    void Fail(const OpPtr& op, const QString& error);
    void TickRoots();

    struct LoadingFrameRate;

    QuickHost* _host;
    SceneProvider _provider;
    FrameRateService* _fpsService = nullptr;
    int _loadsRunning = 0;
    double _loadTimeout = kDefaultLoadTimeout;
    std::map<QObject*, JobPtr> _jobs;
    int _updateHook = 0;
    // Loads given up on: whatever they still create is taken away.
    std::vector<SceneLoadOpPtr> _abandoned;
};

}  // namespace kt
