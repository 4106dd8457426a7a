/*
 * Runs root scene changes one at a time behind the cover, as coroutines that wait frame by frame.
 * StartChange gives each accepted change a ticket; ChangeRoutine waits until _serving reaches it,
 * then closes, loads, opens and moves _serving on. _queued counts the accepted, unfinished changes
 * and decides both Transitioning and when the cursor gets its input back. The controller loads the
 * curtains scene, calls Setup on it and only then passes requests on; before that it answers them
 * with null.
 */
#include "ui/framework/curtains.h"

#include <cmath>

#include "engine/log.h"
#include "ui/host/host.h"
#include "ui/framework/input_context_manager.h"
#include "ui/framework/scene_director.h"
#include "ui/framework/virtual_cursor.h"

namespace kt {

CurtainsScene::CurtainsScene(QQuickItem* parent) : QQuickItem(parent) {}

void CurtainsScene::Setup(const CurtainServices& services) {
    // Stored before DoLayout, because an override reads them through services().
    _services = services;
    DoLayout();
}

RoutineJobPtr CurtainsScene::ChangeScene(const QString& rootType) {
    return StartChange(rootType, {}, false);
}

RoutineJobPtr CurtainsScene::ChangeSceneT(const QString& rootType, QVariant parameter) {
    return StartChange(rootType, std::move(parameter), true);
}

RoutineJobPtr CurtainsScene::StartChange(const QString& rootType, QVariant parameter,
                                         bool parameterised) {
    // A change cannot run without these two; focus, cursor and pubSub are tested where they are
    // used.
    if (!_services.host || !_services.director) {
        Log::Error("Curtains: scene change to " + rootType.toStdString() + " refused: not set up");
        return nullptr;
    }
    if (_queued > 0) {
        Log::Info("Curtains: scene change to " + rootType.toStdString() +
                  " queued behind the change that runs");
    }
    // The first change gets ticket 0 while _serving is 0 and goes ahead at once. One asked for
    // meanwhile gets 1 and waits until the first has raised _serving.
    const int ticket = _nextTicket++;
    ++_queued;
    emit transitioningChanged();
    auto job = _services.host->routines().Start(
        this, ChangeRoutine(rootType, std::move(parameter), parameterised, ticket),
        "scene change " + rootType.toStdString());
    if (!job) {
        // The curtains' item is inactive: nothing could run the change.
        --_queued;
        // Passes over the unused ticket: with nothing else waiting, a refused ticket 5 moves
        // _serving from 5 to 6, the number the next request takes. Otherwise that request would
        // wait for ever.
        ++_serving;
        emit transitioningChanged();
    }
    return job;
}

RoutineJobPtr CurtainsScene::Open() {
    _isClosed = false;
    return _services.host ? _services.host->routines().Start(this, OpenRoutine(), "curtains open")
                          : nullptr;
}

RoutineJobPtr CurtainsScene::Close() {
    if (_isClosed || !_services.host) return nullptr;
    // Set before the fade starts, so a second Close during it returns null instead of starting
    // another.
    _isClosed = true;
    return _services.host->routines().Start(this, CloseRoutine(), "curtains close");
}

void CurtainsScene::SetMessage(const QString& message) {
    if (_message == message) return;
    _message = message;
    emit messageChanged();
}

// The name and parameter are taken by value because the coroutine outlives the call that started
// it; references could dangle after the first wait.
Routine CurtainsScene::ChangeRoutine(QString rootType, QVariant parameter, bool parameterised,
                                     int ticket) {
    while (_serving != ticket) co_await NextFrame{};
    auto& time = _services.host->time();
    // Read after the wait for the ticket, so the reported seconds leave out the time spent queued
    // but include the closing and opening.
    const double start = time.time();
    if (_services.focus) _services.focus->ClearStack();
    if (_services.cursor) _services.cursor->SetInputEnabled(false);

    if (!_isClosed) {
        _isClosed = true;
        co_await CloseRoutine();
    } else {
        co_await NextFrame{};
    }
    co_await OnStartLoading();

    auto& director = *_services.director;
    auto op = parameterised ? director.LoadNewRootSceneT(rootType, parameter)
                            : director.LoadNewRootScene(rootType);
    co_await *op;  // the director ends every op, failed or not
    // The root may be destroyed during the waits below, so it is held guarded and tested before
    // each use.
    QPointer<SceneRoot> root = op->Root();
    if (op->Failed()) {
        QString message = QStringLiteral("Could not open %1: %2").arg(rootType, op->Error());
        // The fallback is not tried when it is the very scene that failed. If it loads, it becomes
        // the root that hears the transition calls, while the message and changeFinished still
        // name the requested type.
        if (!_fallback.isEmpty() && _fallback != rootType) {
            auto fallback = director.LoadNewRootScene(_fallback);
            co_await *fallback;
            root = fallback->Root();
            if (fallback->Failed()) message += QStringLiteral("; the fallback screen failed too");
        }
        Log::Error("Curtains: " + message.toStdString());
        SetMessage(message);
    } else {
        SetMessage({});
    }
    if (root) root->LoadTransitionInBegin();
    if (parameterised && root) co_await WaitForSteadyFrames();

    _isClosed = false;
    co_await OpenRoutine();

    const double seconds = time.time() - start;
    if (_services.pubSub) {
        _services.pubSub->Publish(kSceneDirectorChannel,
                                  std::make_shared<ChangeSceneMessage>(rootType.toStdString(), seconds));
    }
    _lastChange = rootType;
    --_queued;
    ++_serving;
    emit transitioningChanged();
    emit changeFinished(rootType, seconds);
    if (root) root->LoadTransitionInComplete();
    // The count is read last, so input stays off while another change waits, even one asked for by
    // a changeFinished listener.
    if (_services.cursor && _queued == 0) _services.cursor->SetInputEnabled(true);
}

Routine CurtainsScene::WaitForSteadyFrames() {
    auto& time = _services.host->time();
    const double start = time.unscaledTime();
    int steady = 0;
    while (steady < kSteadyFramesWanted) {
        co_await NextFrame{};
        steady = 0;
        // Tested once a round, not on each frame, so the wait can run slightly past the limit.
        if (time.unscaledTime() - start > kSteadyWaitLimit) break;
        for (int i = 0; i < kSteadyFramesWanted; ++i) {
            if (std::abs(time.smoothDeltaTime() - time.deltaTime()) > kSteadyTolerance) break;
            ++steady;
            co_await NextFrame{};
        }
    }
}

CurtainsController::CurtainsController(const QString& sceneName, const CurtainServices& services,
                                       QObject* parent)
    : QObject(parent), _services(services) {
    // Started on the host's scheduler, as there is no curtains item yet to run it on.
    _load = services.host->scheduler().Start(LoadRoutine(sceneName), "curtains load");
}

CurtainsController::~CurtainsController() {
    // The load routine writes to this object's members, so it must not resume once the controller
    // is gone.
    if (_load && _load->Running()) _services.host->scheduler().Stop(_load);
}

Routine CurtainsController::LoadRoutine(QString sceneName) {
    auto op = _services.host->loader().Load(sceneName, LoadSceneMode::Additive);
    co_await op;
    auto* scene = qobject_cast<CurtainsScene*>(op->Root());
    // A scene that loads but whose root is not a CurtainsScene also counts as failed, and is
    // unloaded again.
    if (op->Failed() || !scene) {
        _failed = true;
        Log::Error("Curtains: could not load " + sceneName.toStdString() + ": " +
                   op->Error().toStdString());
        if (op->Root()) _services.host->loader().Unload(op->Root());
        co_return;
    }
    _services.host->loader().KeepAcrossLoads(scene);
    scene->Setup(_services);
    // Assigned last, so IsReady() turns true only after Setup has run.
    _scene = scene;
}

RoutineJobPtr CurtainsController::ChangeScene(const QString& rootType) {
    // An early request is refused, not kept; the caller has to ask again once IsReady() is true.
    if (!_scene) {
        Log::Error("Curtains: scene change to " + rootType.toStdString() + " before the curtains are ready");
        return nullptr;
    }
    return _scene->ChangeScene(rootType);
}

RoutineJobPtr CurtainsController::ChangeSceneT(const QString& rootType, QVariant parameter) {
    if (!_scene) {
        Log::Error("Curtains: scene change to " + rootType.toStdString() + " before the curtains are ready");
        return nullptr;
    }
    return _scene->ChangeSceneT(rootType, std::move(parameter));
}

RoutineJobPtr CurtainsController::Open() { return _scene ? _scene->Open() : nullptr; }
RoutineJobPtr CurtainsController::Close() { return _scene ? _scene->Close() : nullptr; }

void CurtainsController::Dispose() {
    // Deleting null does nothing, and the QPointer clears itself, so later requests return null.
    delete _scene.data();
}

}  // namespace kt
