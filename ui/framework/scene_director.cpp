/*
 * Loads scenes into the host, either beside the loaded ones or in place of them, and counts the
 * load jobs still running. Start hands the caller an op at once and runs the work as a routine on
 * the scheduler; AddSceneRoutine loads the tree, starts its root and completes or fails the op.
 * Jobs are grouped by owner in _jobs, which the progress and waiting methods read. A root change
 * clears that table, unloads the old trees and then loads the new scene as a job of the director
 * itself. A frame hook ticks the loaded roots and removes trees that arrive after their load timed
 * out.
 */
#include "ui/framework/scene_director.h"

#include <stdexcept>

#include "engine/log.h"
#include "ui/host/frame_rate_service.h"
#include "ui/host/host.h"

namespace kt {

namespace {

std::string Text(const QString& s) { return s.toStdString(); }

}  // namespace

// A second override for the same type throws and leaves the first in place.
void SceneProvider::AddOverride(const QString& from, const QString& to) {
    if (_overrides.count(from)) throw std::logic_error("Override exists for " + Text(from));
    _overrides[from] = to;
}

void SceneProvider::AddAspectOverride(const QString& from, const QString& to,
                                      LayoutOrientation orientation) {
    if (_aspectOverrides.count(from)) throw std::logic_error("Override exists for " + Text(from));
    _aspectOverrides[from] = {to, orientation};
}

// An aspect override wins only in its own orientation; otherwise the plain override applies, then
// the type itself. The result is not looked up again: with A to B and B to C registered, A gives
// B.
QString SceneProvider::GetSceneOverride(const QString& rootType, LayoutOrientation current) const {
    if (auto a = _aspectOverrides.find(rootType); a != _aspectOverrides.end() && a->second.second == current)
        return a->second.first;
    if (auto o = _overrides.find(rootType); o != _overrides.end()) return o->second;
    return rootType;
}

SceneDirector::SceneDirector(QuickHost& host, SceneProvider provider, QObject* parent)
    : QObject(parent), _host(&host), _provider(std::move(provider)) {
    _updateHook = host.frames().AddHook(FrameDriver::Phase::Update, [this] { TickRoots(); });
}

SceneDirector::~SceneDirector() {
    _host->frames().RemoveHook(_updateHook);
    // A load still running when the director goes finds its QPointer null and skips its own
    // PopObject, so the registration is dropped here.
    if (_loadsRunning > 0 && _fpsService) _fpsService->PopObject(this);
}

LayoutOrientation SceneDirector::Orientation() const {
    const QSize size = _host->screen().Size();
    // A square window counts as horizontal.
    return size.width() < size.height() ? LayoutOrientation::Vertical : LayoutOrientation::Horizontal;
}

QString SceneDirector::SceneFor(const QString& rootType) const {
    return SceneNameOf(_provider.GetSceneOverride(rootType, Orientation()));
}

SceneDirector::OpPtr SceneDirector::LoadNewRootScene(const QString& rootType) {
    return Start(rootType, {}, false, true);
}

SceneDirector::OpPtr SceneDirector::LoadNewRootSceneT(const QString& rootType, QVariant parameter) {
    // The flag, not the content of the parameter, selects SceneInitT, so an empty QVariant still
    // takes the parameterised start.
    return Start(rootType, std::move(parameter), true, true);
}

SceneDirector::OpPtr SceneDirector::AddNewScene(const QString& rootType) {
    return Start(rootType, {}, false, false);
}

SceneDirector::OpPtr SceneDirector::AddNewSceneT(const QString& rootType, QVariant parameter) {
    return Start(rootType, std::move(parameter), true, false);
}

namespace {

// The op is taken by value so that the coroutine shares ownership of it for as long as it waits.
Routine AwaitOp(SceneDirector::OpPtr op) { co_await *op; }

}  // namespace

void SceneDirector::AddNewSceneAsync(QObject* initiator, const QString& rootType,
                                     RootCallback callback) {
    auto op = AddNewScene(rootType);
    // The load is already under way in its own routine; this job only waits for the op, so that it
    // counts towards the initiator's progress. A failed load completes the op too, without setting
    // its root, so the callback must cope with having none.
    AddAsyncRoutine(initiator, AwaitOp(op), [op, callback] {
        if (callback) callback(op->Root());
    });
}

void SceneDirector::AddNewSceneAsyncT(QObject* initiator, const QString& rootType,
                                      QVariant parameter, RootCallback callback) {
    auto op = AddNewSceneT(rootType, std::move(parameter));
    AddAsyncRoutine(initiator, AwaitOp(op), [op, callback] {
        if (callback) callback(op->Root());
    });
}

Routine SceneDirector::LoadSceneAsync(QString rootType, RootCallback callback) {
    auto op = AddNewScene(rootType);
    co_await *op;
    // Waits for the root's Ready as well, so this callback comes later than that of
    // AddNewSceneAsync, which waits for the op alone.
    if (auto* root = op->Root()) co_await root->Ready();
    if (callback) callback(op->Root());
}

SceneDirector::OpPtr SceneDirector::Start(const QString& rootType, QVariant parameter,
                                         bool parameterised, bool rootChange) {
    auto op = std::make_shared<SceneLoadOp>();
    // The name must be set before the routine runs, because the routine finds its scene from
    // op->Name().
    op->_name = rootType;
    _host->scheduler().Start(rootChange ? RootChangeRoutine(op, std::move(parameter), parameterised)
                                        : AddSceneRoutine(op, std::move(parameter), parameterised),
                             (rootChange ? "root scene " : "scene ") + Text(rootType));
    return op;
}

Routine SceneDirector::RootChangeRoutine(OpPtr op, QVariant parameter, bool parameterised) {
    // Everything loaded goes; kept trees (the curtains) stay.
    _jobs.clear();
    auto& loader = _host->loader();
    for (QQuickItem* tree : loader.LoadedScenes()) {
        if (loader.IsKept(tree)) continue;
        // The root is told while its tree still exists.
        if (auto* root = qobject_cast<SceneRoot*>(tree)) root->NotifyUnloading();
        loader.Unload(tree);
    }
    // Raised for parameterised changes too: listeners (analytics) must see every screen.
    emit sceneChanged(SceneFor(op->Name()));
    AddAsyncRoutine(this, AddSceneRoutine(op, std::move(parameter), parameterised));
    // Waits for the jobs of all owners, so work that others register while the new scene loads
    // holds back the end of the change too.
    co_await WaitForLoadComplete();
    _jobs.clear();
}

// Holds the frame rate at High from the first load that starts to the last that ends, however it
// ends (completed, failed, timed out or stopped with its routine). One registration serves all
// loads: the service ignores a second one, and dropping it when the first of two loads ended
// would lower the rate while the other still runs.
struct SceneDirector::LoadingFrameRate {
    explicit LoadingFrameRate(SceneDirector* d) : director(d) {
        // Two overlapping loads take the count 0, 1, 2, 1, 0: the push comes on the first step and
        // the pop on the last.
        if (director->_loadsRunning++ == 0 && director->_fpsService)
            director->_fpsService->PushObject(director, FrameRatePriority::High);
    }
    ~LoadingFrameRate() {
        if (!director) return;  // the director went first
        if (--director->_loadsRunning == 0 && director->_fpsService) director->_fpsService->PopObject(director.data());
    }
    // A copy would run the destructor twice for one increment and end the high rate too early.
    LoadingFrameRate(const LoadingFrameRate&) = delete;
    LoadingFrameRate& operator=(const LoadingFrameRate&) = delete;
    QPointer<SceneDirector> director;
};

Routine SceneDirector::AddSceneRoutine(OpPtr op, QVariant parameter, bool parameterised) {
    const QString scene = SceneFor(op->Name());
    Log::Info("SceneDirector: Loading scene " + Text(scene));
    const LoadingFrameRate highWhileLoading(this);
    auto& time = _host->time();
    // One deadline covers both the load and the start: with a time-out of 10, a load that takes 7
    // leaves 3 for the start. Unscaled time keeps it running while the game's time scale is 0.
    const double deadline = time.unscaledTime() + _loadTimeout;
    auto timedOut = [&] { return time.unscaledTime() > deadline; };

    auto load = _host->loader().Load(scene, LoadSceneMode::Additive);
    while (!load->IsDone()) {
        if (timedOut()) {
            // The load itself goes on after the op has failed; keeping it here lets TickRoots
            // unload its tree when it arrives.
            _abandoned.push_back(load);
            Fail(op, "Timed out loading scene " + scene);
            co_return;
        }
        co_await NextFrame{};
    }
    if (load->Failed()) {
        Fail(op, "Failed to load scene: " + scene + " (" + load->Error() + ")");
        co_return;
    }
    auto* root = qobject_cast<SceneRoot*>(load->Root());
    if (!root || !IsRootOfType(root, op->Name())) {
        // The load succeeded but brought the wrong root, so its tree has to be removed here or it
        // would stay on screen with no op leading to it.
        if (load->Root()) _host->loader().Unload(load->Root());
        Fail(op, QStringLiteral("Could not find valid root object in the scene ") + scene);
        co_return;
    }
    // The start runs as a job of the root (it stops if the root goes), watched for the time-out
    // and for an error.
    auto init = _host->routines().Start(root, parameterised ? root->SceneInitT(std::move(parameter))
                                                            : root->SceneInit(),
                                        "start of " + Text(scene));
    while (init && init->Running()) {
        if (timedOut()) {
            // Stopped before the unload, so the start routine does not go on working on a tree
            // that is being removed.
            _host->scheduler().Stop(init);
            _host->loader().Unload(root);
            Fail(op, "Timed out starting scene " + scene);
            co_return;
        }
        co_await NextFrame{};
    }
    // Running to the end is not enough: the root must also report itself initialised. A null init
    // means the start was never run.
    if (!init || init->Status() != RoutineJobStatus::Completed || !root->IsInitialised()) {
        const QString why = init ? QString::fromStdString(init->Error()) : QStringLiteral("root inactive");
        if (root) _host->loader().Unload(root);
        Fail(op, "Failed to start scene " + scene + (why.isEmpty() ? QString() : ": " + why));
        co_return;
    }
    op->_root = root;
    op->_complete = true;
}

// Failure sets _complete as well, so waiting on the op ends either way and callers have to check
// for the error themselves.
void SceneDirector::Fail(const OpPtr& op, const QString& error) {
    Log::Error(Text(error));
    op->_error = error;
    op->_failed = true;
    op->_complete = true;
}

Routine SceneDirector::JobEntry(JobPtr job, Routine routine, std::function<void()> callback) {
    try {
        co_await routine;
    } catch (const std::exception& e) {
        Log::Error(std::string("SceneDirector: a load routine failed: ") + e.what());
    }
    // The callback runs before the countdown, so a job it adds for the same owner is counted
    // before this one ends and a wait sees no gap between them.
    if (callback) callback();
    --job->running;
}

void SceneDirector::AddAsyncRoutine(QObject* owner, Routine routine, std::function<void()> callback) {
    auto& job = _jobs[owner];
    if (!job) job = std::make_shared<LoadJob>();
    // Both counts rise before the routine is started, so it is never missing from the progress.
    // The total only grows until the table is cleared.
    ++job->total;
    ++job->running;
    _host->scheduler().Start(JobEntry(job, std::move(routine), std::move(callback)), "load job");
}

// A fraction from 0 to 1 over all owners. One owner with 3 jobs, 1 running, and another with 1
// job, running, give 2 / 4 = 0.5; a further job lowers it to 2 / 5 = 0.4.
double SceneDirector::LoadingPercent() const {
    if (_jobs.empty()) return 1.0;
    int total = 0, done = 0;
    for (const auto& [owner, job] : _jobs) {
        total += job->total;
        done += job->total - job->running;
    }
    return total == 0 ? 1.0 : static_cast<double>(done) / total;
}

bool SceneDirector::IsLoadingComplete() const {
    for (const auto& [owner, job] : _jobs)
        if (job->running > 0) return false;
    return true;
}

bool SceneDirector::IsLoadingComplete(QObject* initiator) const {
    auto it = _jobs.find(initiator);
    // An initiator with no jobs, or whose jobs were cleared, counts as complete.
    return it == _jobs.end() || it->second->running == 0;
}

// Reads the table afresh each frame, so clearing it ends this wait even if old routines still run,
// unlike the wait for one initiator below.
Routine SceneDirector::WaitForLoadComplete() {
    while (!IsLoadingComplete()) co_await NextFrame{};
}

Routine SceneDirector::WaitForLoadComplete(QObject* initiator) {
    auto it = _jobs.find(initiator);
    if (it == _jobs.end()) co_return;
    JobPtr job = it->second;  // a later clear forgets the job, not this wait
    while (job->running > 0) co_await NextFrame{};
}

void SceneDirector::TickRoots() {
    for (QQuickItem* tree : _host->loader().LoadedScenes()) {
        if (auto* root = qobject_cast<SceneRoot*>(tree)) root->Tick();
    }
    for (auto it = _abandoned.begin(); it != _abandoned.end();) {
        if (!(*it)->IsDone()) {
            ++it;
            continue;
        }
        // A late load that failed has no tree to remove; it is just dropped from the list.
        if (auto* late = (*it)->Root()) _host->loader().Unload(late);
        it = _abandoned.erase(it);
    }
}

}  // namespace kt
