#pragma once
// Scene roots for the framework's tests: each records what happened to it.

#include <QPointer>
#include <QStringList>

#include "ui/framework/scene_director.h"
#include "ui/framework/scene_root.h"

namespace kt::testing {

// Counts every call of the start and end hooks; what it saw is kept in `events`.
class ProbeSceneRoot : public SceneRoot {
    Q_OBJECT
    Q_PROPERTY(QObject* director READ director WRITE setDirector)
public:
    QObject* director() const { return _director; }
    void setDirector(QObject* d) { _director = qobject_cast<SceneDirector*>(d); }
    SceneDirector* Director() const { return _director; }

    QStringList events;
    int updates = 0;
    int unloads = 0;
    bool transitionFlagInHook = false;
    QVariant parameterInPreGo;

protected:
    void PreGo() override {
        events << "PreGo";
        parameterInPreGo = Parameter();
    }
    void Go() override { events << "Go"; }
    void RunUpdate() override { ++updates; }
    void OnLoadTransitionInComplete() override {
        events << "TransitionInComplete";
        transitionFlagInHook = IsLoadTransitioningIn();
    }
    void Unload() override { ++unloads; }

    QPointer<SceneDirector> _director;
};

// Adds two sub-scenes in its start and waits for them.
class TestRootSceneRoot : public ProbeSceneRoot {
    Q_OBJECT
public:
    QList<QPointer<SceneRoot>> subScenes;

protected:
    Routine GoRoutine() override;
};

class TestSubSceneRoot : public ProbeSceneRoot {
    Q_OBJECT
};

class TestHomeSceneRoot : public ProbeSceneRoot {
    Q_OBJECT
};

// Its start takes ten frames.
class TestSlowSceneRoot : public ProbeSceneRoot {
    Q_OBJECT
protected:
    Routine GoRoutine() override;
};

// Its start never ends.
class TestStuckSceneRoot : public ProbeSceneRoot {
    Q_OBJECT
protected:
    Routine GoRoutine() override;
};

// Its start throws.
class TestThrowingSceneRoot : public ProbeSceneRoot {
    Q_OBJECT
protected:
    Routine GoRoutine() override;
};

void RegisterFrameworkTestTypes();
// Adds the test scenes (and one whose file is missing, "TestMissingScene") to `registry`.
void AddFrameworkTestScenes(SceneRegistry& registry);

}  // namespace kt::testing
