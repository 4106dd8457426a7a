/*
 * Gives the scene roots their start routines and makes them known to QML and to a scene registry.
 * The routines cover a start that waits for sub-scenes, one that lasts a fixed number of frames,
 * one that never finishes and one that fails. AddFrameworkTestScenes registers the QML types
 * itself, so a fixture needs just that call before it loads a test scene.
 */
#include "framework_test_types.h"

#include <QQmlEngine>

#include <mutex>
#include <stdexcept>

#include "ui/host/scene_registry.h"

namespace kt::testing {

Routine TestRootSceneRoot::GoRoutine() {
    for (int i = 0; i < 2; ++i) {
        _director->AddNewSceneAsync(this, "TestSubSceneRoot",
                                    [this](SceneRoot* root) { subScenes << root; });
    }
    // Both sub-scenes are requested before this wait, so one wait covers the two loads and the
    // root's start stays open until then.
    co_await _director->WaitForLoadComplete(this);
}

Routine TestSlowSceneRoot::GoRoutine() {
    for (int i = 0; i < 10; ++i) co_await NextFrame{};
}

Routine TestStuckSceneRoot::GoRoutine() {
    for (;;) co_await NextFrame{};
}

Routine TestThrowingSceneRoot::GoRoutine() {
    // Yields a frame first, so the exception comes from a resumed routine and not from its first
    // stretch.
    co_await NextFrame{};
    throw std::runtime_error("the scene's data is corrupt");
}

void RegisterFrameworkTestTypes() {
    // QML type registration is process-wide, while every fixture fills a registry of its own; the
    // flag keeps repeated calls from registering twice.
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterType<TestRootSceneRoot>("KessaTarn.FrameworkTest", 1, 0, "TestRootSceneRoot");
        qmlRegisterType<TestSubSceneRoot>("KessaTarn.FrameworkTest", 1, 0, "TestSubSceneRoot");
        qmlRegisterType<TestHomeSceneRoot>("KessaTarn.FrameworkTest", 1, 0, "TestHomeSceneRoot");
        qmlRegisterType<TestSlowSceneRoot>("KessaTarn.FrameworkTest", 1, 0, "TestSlowSceneRoot");
        qmlRegisterType<TestStuckSceneRoot>("KessaTarn.FrameworkTest", 1, 0, "TestStuckSceneRoot");
        qmlRegisterType<TestThrowingSceneRoot>("KessaTarn.FrameworkTest", 1, 0, "TestThrowingSceneRoot");
    });
}

void AddFrameworkTestScenes(SceneRegistry& registry) {
    RegisterFrameworkTestTypes();
    auto qml = [](const char* file) {
        return QUrl::fromLocalFile(QStringLiteral(KT_SOURCE_DIR "/ui/framework/tests/qml/") +
                                   QString::fromUtf8(file));
    };
    registry.Add("TestRootScene", qml("TestRootScene.qml"));
    registry.Add("TestSubScene", qml("TestSubScene.qml"));
    registry.Add("TestHomeScene", qml("TestHomeScene.qml"));
    registry.Add("TestSlowScene", qml("TestSlowScene.qml"));
    registry.Add("TestStuckScene", qml("TestStuckScene.qml"));
    registry.Add("TestThrowingScene", qml("TestThrowingScene.qml"));
    registry.Add("TestMissingScene", qml("NoSuchScene.qml"));
}

}  // namespace kt::testing
